#include "CupsQueue.h"

#include "PrintError.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>

namespace {

using Clock = std::chrono::steady_clock;

// How often libcups comes back to ask whether to go on waiting: the bound holds to within this.
constexpr double kWaitSliceSeconds = 0.25;
// The IPP printer-state of a stopped printer.
constexpr const char *kStoppedState = "5";
constexpr qint64 kChunkBytes = 64 * 1024;

int boundSeconds()
{
    return int(std::chrono::duration_cast<std::chrono::seconds>(CupsQueue::kAnswerBound).count());
}

PrintError::Refusal refusalOf(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return PrintError::Refusal::NotAccepting;
    case IPP_STATUS_ERROR_NOT_FOUND:
        return PrintError::Refusal::NoSuchPrinter;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return PrintError::Refusal::NotAllowed;
    case IPP_STATUS_ERROR_BUSY:
        return PrintError::Refusal::ServiceBusy;
    // What libcups reports when the connection breaks under the request, or cannot be made again
    // (the service ended), as well as for a service that failed inside.
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        return PrintError::Refusal::ServiceFailed;
    default:
        return PrintError::Refusal::Other;
    }
}

const char *destOption(const cups_dest_t *dest, const char *name)
{
    return cupsGetOption(name, dest->num_options, dest->options);
}

} // namespace

int CupsQueue::waitUntilDeadline(http_t *, void *data)
{
    auto *deadline = static_cast<Deadline *>(data);
    deadline->passed = Clock::now() >= deadline->at;
    return deadline->passed ? 0 : 1; // 1 waits on, 0 gives up
}

CupsQueue::CupsQueue(ServiceOnly) : m_server(QString::fromLocal8Bit(cupsServer()))
{
    startRequest();
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          int(kAnswerBound.count()), nullptr);
    // Refused at once, or no socket: no service runs, so there is no printer. Only a connection
    // that took the whole bound went unanswered.
    if (!m_http) {
        if (Clock::now() >= m_deadline.at)
            throw PrintError::spoolerSilent(m_server, boundSeconds());
        throw PrintError::noDefaultPrinter();
    }
    httpSetTimeout(m_http, kWaitSliceSeconds, waitUntilDeadline, &m_deadline);
}

CupsQueue::CupsQueue(const QString &printer) : CupsQueue(ServiceOnly {})
{
    lookUp(printer);
}

void CupsQueue::lookUp(const QString &printer)
{
    startRequest();
    const QByteArray name = printer.toLocal8Bit();
    m_dest = cupsGetNamedDest(m_http, printer.isEmpty() ? nullptr : name.constData(), nullptr);
    throwIfSilent();
    if (!m_dest && printer.isEmpty())
        throw PrintError::noDefaultPrinter();
    if (!m_dest)
        throw PrintError::printerGone(printer);
    m_printerName = QString::fromLocal8Bit(m_dest->name);
}

CupsQueue::Printers CupsQueue::printers()
{
    CupsQueue service {ServiceOnly {}};
    Printers printers;
    // Asked of the service itself: cupsGetDests would also look for printers on the network, on
    // connections of its own and for a second at least.
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    service.startRequest();
    ipp_t *response = cupsDoRequest(service.m_http, request, "/");
    service.throwIfSilent();
    for (ipp_attribute_t *attribute = ippFindAttribute(response, "printer-name", IPP_TAG_NAME);
         attribute; attribute = ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME))
        printers.names.push_back(QString::fromLocal8Bit(ippGetString(attribute, 0, nullptr)));
    ippDelete(response);
    // As a person reads a list of names: without regard to case, an accented letter beside its
    // plain one, numbers by their value.
    QCollator collator {QLocale(QLocale::Italian)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(printers.names.begin(), printers.names.end(), collator);
    service.startRequest();
    if (cups_dest_t *dest = cupsGetNamedDest(service.m_http, nullptr, nullptr)) {
        printers.defaultName = QString::fromLocal8Bit(dest->name);
        cupsFreeDests(1, dest);
    }
    service.throwIfSilent();
    return printers;
}

CupsQueue::~CupsQueue()
{
    if (m_dest)
        cupsFreeDests(1, m_dest);
    if (m_http)
        httpClose(m_http);
}

void CupsQueue::checkTakesJobs() const
{
    if (qstrcmp(destOption(m_dest, "printer-state"), kStoppedState) == 0)
        throw PrintError::queueStopped(m_printerName);
    if (qstrcmp(destOption(m_dest, "printer-is-accepting-jobs"), "false") == 0)
        throw PrintError::jobRefused(m_printerName, PrintError::Refusal::NotAccepting,
                                     IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, QString());
}

void CupsQueue::submit(const QString &pdfPath, const JobOptions &options, const char *jobName) const
{
    cups_option_t *cupsOptions = nullptr;
    int count = 0;
    for (const auto &[name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    // Not cupsCreateJob: it looks the printer up again, and when that request goes unanswered
    // it looks for it on the network, on connections of its own that wait for ever.
    startRequest();
    cups_dinfo_t *info = cupsCopyDestInfo(m_http, m_dest);
    int job = 0;
    const ipp_status_t created = info
        ? cupsCreateDestJob(m_http, m_dest, info, &job, jobName, count, cupsOptions)
        : cupsLastError();
    cupsFreeDestInfo(info);
    cupsFreeOptions(count, cupsOptions);
    throwIfSilent();
    if (!info || job == 0 || created >= IPP_STATUS_ERROR_BAD_REQUEST)
        throwRefused();
    try {
        sendDocument(pdfPath, job, jobName);
    } catch (...) {
        // A job without its document would wait for it, then print nothing or a part.
        startRequest();
        cupsCancelJob2(m_http, m_dest->name, job, 0);
        throw;
    }
}

void CupsQueue::sendDocument(const QString &pdfPath, int job, const char *jobName) const
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        throw PrintError::onFile(PrintError::Kind::PageNotWritten,
                                 QFileInfo(pdfPath).absolutePath(), EIO);
    startRequest();
    bool sent = cupsStartDocument(m_http, m_dest->name, job, jobName, CUPS_FORMAT_PDF, 1)
        == HTTP_STATUS_CONTINUE;
    while (sent && !file.atEnd()) {
        const QByteArray chunk = file.read(kChunkBytes);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            throw PrintError::onFile(PrintError::Kind::PageNotWritten,
                                     QFileInfo(pdfPath).absolutePath(), EIO);
        startRequest();
        sent = cupsWriteRequestData(m_http, chunk.constData(), size_t(chunk.size()))
            == HTTP_STATUS_CONTINUE;
    }
    startRequest();
    const ipp_status_t finished = cupsFinishDocument(m_http, m_dest->name);
    throwIfSilent();
    if (!sent || finished >= IPP_STATUS_ERROR_BAD_REQUEST)
        throwRefused();
}

void CupsQueue::startRequest() const
{
    m_deadline = Deadline {Clock::now() + kAnswerBound, false};
}

void CupsQueue::throwIfSilent() const
{
    if (m_deadline.passed)
        throw PrintError::spoolerSilent(m_server, boundSeconds());
}

void CupsQueue::throwRefused() const
{
    const ipp_status_t status = cupsLastError();
    throw PrintError::jobRefused(m_printerName, refusalOf(status), int(status),
                                 QString::fromUtf8(cupsLastErrorString()));
}

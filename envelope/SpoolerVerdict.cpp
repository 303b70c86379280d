#include "SpoolerVerdict.h"

#include "CupsAtRunTime.h"

#include <QFile>

#include <cups/cups.h>

#include <vector>

namespace SpoolerVerdict {

namespace {

using LastErrorFunction = ipp_status_t (*)();

// The IPP printer-state of a stopped printer.
constexpr const char *kStoppedState = "5";

// A printer's instance ("name/instance") shares its queue: jobs go to the queue's name.
QByteArray queueName(const QString &printerName)
{
    return printerName.section(u'/', 0, 0).toLocal8Bit();
}

// Why the spooler refused a request, from its answer's status (an error).
QString refusal(ipp_status_t status, const QString &printerName)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("la stampante %1 non accetta stampe").arg(printerName);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("la stampante %1 non esiste più").arg(printerName);
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return QStringLiteral("l'utente non può stampare su %1").arg(printerName);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_BUSY:
        return QStringLiteral("il servizio di stampa non risponde");
    // What libcups reports when the connection breaks under the request (the scheduler ended, or
    // hung until libcups gave up), as for a scheduler that failed inside.
    case IPP_STATUS_ERROR_INTERNAL:
        return QStringLiteral("il servizio di stampa si è fermato o ha avuto un errore");
    default:
        return QStringLiteral("la stampante %1 ha rifiutato la stampa (errore 0x%2)")
            .arg(printerName)
            .arg(int(status), 4, 16, QLatin1Char('0'));
    }
}

} // namespace

std::optional<QString> submit(const QString &printerName, const QString &path, const QString &title,
                              const JobOption *options, std::size_t count)
{
    static const auto printFile = cupsFunction<decltype(&cupsPrintFile)>("cupsPrintFile");
    static const auto lastError = cupsFunction<LastErrorFunction>("cupsLastError");
    if (!printFile || !lastError)
        return QStringLiteral("il servizio di stampa (CUPS) non è installato");
    std::vector<cups_option_t> cupsOptions;
    for (std::size_t i = 0; i < count; ++i)
        cupsOptions.push_back(
            {const_cast<char *>(options[i].name), const_cast<char *>(options[i].value)});
    const int job
        = printFile(queueName(printerName).constData(), QFile::encodeName(path).constData(),
                    title.toLocal8Bit().constData(), int(cupsOptions.size()), cupsOptions.data());
    // The spooler's answer to the last request of this thread: the job's submission.
    const ipp_status_t status = lastError();
    if (status >= IPP_STATUS_ERROR_BAD_REQUEST)
        return refusal(status, printerName);
    if (job == 0)
        return QStringLiteral("la stampante %1 non ha preso la stampa").arg(printerName);
    return std::nullopt;
}

std::optional<QString> heldJobReason(const QString &printerName)
{
    static const auto getNamedDest = cupsFunction<decltype(&cupsGetNamedDest)>("cupsGetNamedDest");
    static const auto getOption = cupsFunction<decltype(&cupsGetOption)>("cupsGetOption");
    static const auto freeDests = cupsFunction<decltype(&cupsFreeDests)>("cupsFreeDests");
    if (!getNamedDest || !getOption || !freeDests)
        return std::nullopt;
    cups_dest_t *dest
        = getNamedDest(CUPS_HTTP_DEFAULT, queueName(printerName).constData(), nullptr);
    if (!dest)
        return std::nullopt; // gone: the job's submission says so
    const char *state = getOption("printer-state", dest->num_options, dest->options);
    const bool stopped = state && qstrcmp(state, kStoppedState) == 0;
    freeDests(1, dest);
    if (!stopped)
        return std::nullopt;
    return QStringLiteral("la stampante %1 è ferma: va riattivata nelle impostazioni delle "
                          "stampanti")
        .arg(printerName);
}

} // namespace SpoolerVerdict

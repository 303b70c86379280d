#include "EnvelopePrinter.h"

#include "CupsQueue.h"
#include "EnvelopeRenderer.h"
#include "PrintError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

// What QPrinter's high-resolution mode gave a PDF; the file comes out the same as it did then.
constexpr int kPdfDotsPerInch = 1200;

// The pages drawn one by one into a PDF document in memory.
class PdfPages
{
public:
    PdfPages() : m_writer(&m_buffer)
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_writer.setResolution(kPdfDotsPerInch);
        m_writer.setPageSize(QPageSize(QPageSize::A4));
        m_writer.setPageOrientation(QPageLayout::Landscape);
        // A PDF page has no unprintable border: without margins the origin is the paper's corner.
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        m_painter.begin(&m_writer);
    }

    void add(const EnvelopeLayout &page)
    {
        if (m_count++ > 0)
            m_writer.newPage();
        EnvelopeRenderer::paint(m_painter, page);
    }

    QByteArray finish()
    {
        m_painter.end();
        return m_buffer.data();
    }

private:
    QBuffer m_buffer;
    QPdfWriter m_writer;
    QPainter m_painter;
    int m_count = 0;
};

// 0 once every byte is in the file and it is closed, else the errno of the write that failed.
int writeAndClose(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    int failure = 0;
    while (done < bytes.size() && failure == 0) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written > 0)
            done += written;
        else if (written < 0 && errno != EINTR)
            failure = errno;
    }
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    return failure;
}

// Ends the progress on every way out, error or not.
class ProgressScope
{
public:
    explicit ProgressScope(PrintProgress *progress) : m_progress(progress)
    {
        if (m_progress)
            m_progress->begin();
    }
    ~ProgressScope()
    {
        if (m_progress)
            m_progress->end();
    }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    void setPage(int number, int count)
    {
        if (m_progress)
            m_progress->setPage(number, count);
    }
    bool isCancelled() { return m_progress && m_progress->isCancelled(); }

private:
    PrintProgress *m_progress = nullptr;
};

// What the job asks of the queue, whatever its own defaults: the A4 sheet the pages were laid out
// on, landscape (a portrait sheet would take them a quarter turned), one copy; a queue that scales,
// gathers, mirrors or picks pages by default would move the lines or leave pages out.
CupsQueue::JobOptions jobOptions(int pageCount)
{
    const QByteArray pages
        = pageCount == 1 ? QByteArray("1") : "1-" + QByteArray::number(pageCount);
    return {
        {"media", "A4"},          {"landscape", "true"},     {"copies", "1"},
        {"fit-to-page", "false"}, {"print-scaling", "none"}, {"number-up", "1"},
        {"mirror", "false"},      {"page-set", "all"},       {"page-ranges", pages},
    };
}

// The pages drawn, with a look at Cancel before each and once they are all drawn; nothing when
// the user cancelled.
std::optional<QByteArray> drawPages(const std::vector<EnvelopeLayout> &pages,
                                    ProgressScope &progress)
{
    PdfPages document;
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        progress.setPage(i + 1, count);
        if (progress.isCancelled())
            return std::nullopt;
        document.add(pages[size_t(i)]);
    }
    QByteArray pdf = document.finish();
    if (progress.isCancelled())
        return std::nullopt;
    return pdf;
}

// The job goes to the service from a file in the temporary folder, sent only once written whole:
// on a full disk a cut document would print a cut page or none.
void sendThroughFile(const CupsQueue &queue, const QByteArray &pdf, int pageCount)
{
    QByteArray name
        = QFile::encodeName(QDir::temp().filePath(QStringLiteral("plinaro-busta-XXXXXX")));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw PrintError::onFile(PrintError::Kind::PageNotWritten, QDir::tempPath(), errno);
    const auto removeFile = qScopeGuard([&name] { ::unlink(name.constData()); });
    if (const int failure = writeAndClose(fd, pdf))
        throw PrintError::onFile(PrintError::Kind::PageNotWritten, QDir::tempPath(), failure);
    queue.submit(QFile::decodeName(name), jobOptions(pageCount));
}

} // namespace

namespace EnvelopePrinter {

QByteArray pdfDocument(const std::vector<EnvelopeLayout> &pages)
{
    PdfPages document;
    for (const EnvelopeLayout &page : pages)
        document.add(page);
    return document.finish();
}

void printToPdf(const EnvelopeLayout &layout, const QString &path)
{
    const QByteArray pdf = pdfDocument({layout});
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw PrintError::onFile(PrintError::Kind::FileNotOpened, path, errno);
    if (const int failure = writeAndClose(fd, pdf))
        throw PrintError::onFile(PrintError::Kind::FileNotWritten, path, failure);
}

PrintOutcome printOnDefaultPrinter(const std::vector<EnvelopeLayout> &pages,
                                   PrintProgress *progress)
{
    // The printer is asked before the window shows: nothing shows for a print that cannot go.
    const CupsQueue queue;
    queue.checkTakesJobs();
    ProgressScope scope(progress);
    const std::optional<QByteArray> pdf = drawPages(pages, scope);
    if (!pdf)
        return PrintOutcome::Cancelled;
    sendThroughFile(queue, *pdf, int(pages.size()));
    return PrintOutcome::Printed;
}

} // namespace EnvelopePrinter

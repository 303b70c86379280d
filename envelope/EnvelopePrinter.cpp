#include "EnvelopePrinter.h"

#include "CupsQueue.h"
#include "EnvelopeRenderer.h"
#include "PageGeometry.h"
#include "PrintError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace {

// What QPrinter's high-resolution mode gave a PDF; the file comes out the same as it did then.
constexpr int kPdfDotsPerInch = 1200;

// Whether the page is given exactly its paper's size (exactPages). A4 stays Qt's own A4, so that
// its page comes out as it always has. A size of one's own stays whole points rounded down: the
// print service makes that of a custom size for a PPD driver, and a page a point larger than its
// sheet would be centred on it, half a point (0.18 mm) off.
bool isExact(const EnvelopeFormat &format)
{
    return format.paper != PaperFormat::A4 && format.paper != PaperFormat::Custom;
}

// The format's paper as the portrait sheet the printer holds. Qt writes a page in whole points
// (DL 312 x 624 pt); exactPages() then gives a named envelope its size.
QPageSize portraitSheet(const EnvelopeFormat &format)
{
    if (format.paper == PaperFormat::A4)
        return QPageSize(QPageSize::A4);
    const QSizeF landscapeMm = format.sizeMm();
    if (isExact(format))
        return QPageSize(landscapeMm.transposed(), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    const auto points
        = [](qreal mm) { return int(std::floor(mm / PageGeometry::kMmPerInch * 72)); };
    return QPageSize(QSize(points(landscapeMm.height()), points(landscapeMm.width())), QString(),
                     QPageSize::ExactMatch);
}

double pointsOf(double mm)
{
    return mm / PageGeometry::kMmPerInch * 72;
}

// The page as Qt drew it, whole points, made exactly the sheet's size: a page half a point larger
// or smaller than the sheet a driver lists is centred on it, up to 0.2 mm off (110 x 220 mm is
// 311.81 x 623.62 pt; drivers list DL as 311 x 623 or 312 x 624). Qt draws from the page's
// top-left corner, which stays where it is: the right edge and the bottom move. Each box keeps
// its length in bytes, so that the file's table of object offsets stays true.
QByteArray exactPages(QByteArray pdf, const QRect &qtBoxPoints, const QSizeF &exactMm)
{
    const QByteArray drawn = QByteArray("/MediaBox [0 0 ") + QByteArray::number(qtBoxPoints.width())
        + ".000000 " + QByteArray::number(qtBoxPoints.height()) + ".000000]";
    const double top = qtBoxPoints.height();
    QByteArray exact = QByteArray("/MediaBox [0 ")
        + QByteArray::number(top - pointsOf(exactMm.height()), 'f', 4) + ' '
        + QByteArray::number(pointsOf(exactMm.width()), 'f', 4) + ' '
        + QByteArray::number(qtBoxPoints.height());
    exact += QByteArray(std::max<qsizetype>(0, drawn.size() - exact.size() - 1), ' ') + ']';
    if (exact.size() == drawn.size())
        pdf.replace(drawn, exact);
    return pdf;
}

// The portrait sheet the printer lists for the format's paper: the page is made that size, so
// that no driver centres it on a sheet a fraction of a point larger or smaller.
std::optional<QSizeF> listedSheet(const EnvelopeFormat &format, const PrinterCapabilities &printer)
{
    const PrinterMedia *listed = printer.listedMedia(format);
    return listed ? std::optional(listed->sizeMm) : std::nullopt;
}

// The pages drawn one by one into a PDF document in memory.
class PdfPages
{
public:
    // The sheet is the paper's millimetres, or the portrait size the printer lists for it.
    explicit PdfPages(const EnvelopeFormat &format, const std::optional<QSizeF> &listedMm = {})
        : m_writer(&m_buffer), m_turn(format.turn), m_exact(isExact(format))
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_writer.setResolution(kPdfDotsPerInch);
        m_writer.setPageSize(portraitSheet(format));
        // The printer turns a landscape page itself; a page the program turns goes on upright.
        m_writer.setPageOrientation(m_turn == PageTurn::Printer ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
        // A PDF page has no unprintable border: without margins the origin is the paper's corner.
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        m_painter.begin(&m_writer);
        const QSizeF portraitMm = listedMm.value_or(format.sizeMm().transposed());
        m_exactMm = m_turn == PageTurn::Printer ? portraitMm.transposed() : portraitMm;
    }

    void add(const EnvelopePrinter::PagePainter &paintPage)
    {
        if (m_count++ > 0)
            m_writer.newPage();
        m_painter.save();
        turnOntoSheet();
        paintPage(m_painter);
        m_painter.restore();
    }

    void add(const EnvelopeLayout &page)
    {
        add([&page](QPainter &painter) { EnvelopeRenderer::paint(painter, page); });
    }

    QByteArray finish()
    {
        m_painter.end();
        if (!m_exact)
            return m_buffer.data();
        return exactPages(m_buffer.data(), m_writer.pageLayout().fullRectPoints(), m_exactMm);
    }

private:
    // Makes the landscape page's top-left corner the origin: left turns it a quarter
    // anticlockwise, so that corner lands at the sheet's bottom left, right a quarter clockwise,
    // to the sheet's top right.
    void turnOntoSheet()
    {
        const QSizeF sheet = m_exact
            ? m_exactMm / PageGeometry::kMmPerInch * m_writer.resolution()
            : QSizeF(m_writer.pageLayout().fullRectPixels(m_writer.resolution()).size());
        if (m_turn == PageTurn::Left) {
            m_painter.translate(0, sheet.height());
            m_painter.rotate(-90);
        } else if (m_turn == PageTurn::Right) {
            m_painter.translate(sheet.width(), 0);
            m_painter.rotate(90);
        }
    }

    QBuffer m_buffer;
    QPdfWriter m_writer;
    QPainter m_painter;
    PageTurn m_turn;
    bool m_exact; // the page made exactly its sheet's size
    QSizeF m_exactMm; // that sheet as the PDF holds it: landscape, or portrait when turned here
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

// The pages drawn, with a look at Cancel before each and once they are all drawn; nothing when
// the user cancelled.
std::optional<QByteArray> drawPages(const std::vector<EnvelopeLayout> &pages,
                                    const EnvelopeFormat &format,
                                    const PrinterCapabilities &printer, ProgressScope &progress)
{
    PdfPages document(format, listedSheet(format, printer));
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
void sendThroughFile(const CupsQueue &queue, const QByteArray &pdf,
                     const CupsQueue::JobOptions &options,
                     const char *jobName = CupsQueue::kEnvelopeJobName)
{
    QByteArray name
        = QFile::encodeName(QDir::temp().filePath(QStringLiteral("plinaro-busta-XXXXXX")));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw PrintError::onFile(PrintError::Kind::PageNotWritten, QDir::tempPath(), errno);
    const auto removeFile = qScopeGuard([&name] { ::unlink(name.constData()); });
    if (const int failure = writeAndClose(fd, pdf))
        throw PrintError::onFile(PrintError::Kind::PageNotWritten, QDir::tempPath(), failure);
    queue.submit(QFile::decodeName(name), options, jobName);
}

} // namespace

namespace EnvelopePrinter {

QByteArray pdfDocument(const std::vector<EnvelopeLayout> &pages, const EnvelopeFormat &format)
{
    PdfPages document(format);
    for (const EnvelopeLayout &page : pages)
        document.add(page);
    return document.finish();
}

QByteArray pdfDocument(const EnvelopeFormat &format, const PagePainter &paintPage)
{
    PdfPages document(format);
    document.add(paintPage);
    return document.finish();
}

QByteArray jobMedia(const EnvelopeFormat &format)
{
    const QByteArray name = format.mediaName().toLatin1();
    switch (format.paper) {
    case PaperFormat::A4:
        return "A4"; // the name the A4 sheet was always sent with
    case PaperFormat::Custom:
        // CUPS reads a custom name only with a name part ("custom_NAME_WxHmm"): custom_WxHmm
        // alone put the job on the queue's default paper. The size is the name.
        return name + name.mid(name.indexOf('_'));
    default:
        return name;
    }
}

CupsQueue::JobOptions jobOptions(const EnvelopeFormat &format, int pageCount,
                                 const PrinterCapabilities *printer)
{
    const QByteArray media = jobMedia(format);
    const QByteArray pages
        = pageCount == 1 ? QByteArray("1") : "1-" + QByteArray::number(pageCount);
    CupsQueue::JobOptions options {{"media", media}};
    // A portrait sheet would take a landscape page a quarter turned; a page the program turned
    // goes on as it is, also on a queue set to landscape.
    if (format.turn == PageTurn::Printer)
        options.emplace_back("landscape", "true");
    else
        options.emplace_back("orientation-requested", "3");
    // A queue that copies, scales, gathers, mirrors or picks pages by default would repeat or move
    // the lines or leave pages out.
    options.insert(options.end(),
                   {{"copies", "1"},
                    {"fit-to-page", "false"},
                    {"print-scaling", "none"},
                    {"number-up", "1"},
                    {"mirror", "false"},
                    {"page-set", "all"},
                    {"page-ranges", pages}});
    const InputTray *tray = printer ? printer->tray(format.tray.toLatin1()) : nullptr;
    if (tray) {
        options.emplace_back("media-source", tray->source);
        if (!tray->slot.isEmpty())
            options.emplace_back("InputSlot", tray->slot);
    }
    return options;
}

PrintOutcome printOnPrinter(const QString &printer, const std::vector<EnvelopeLayout> &pages,
                            const EnvelopeFormat &format, PrintProgress *progress)
{
    if (pages.empty())
        throw std::invalid_argument("no envelope to print");
    // The printer is asked before the window shows: nothing shows for a print that cannot go.
    const CupsQueue queue(printer);
    queue.checkTakesJobs();
    const PrinterCapabilities &has = queue.capabilities();
    ProgressScope scope(progress);
    const std::optional<QByteArray> pdf = drawPages(pages, format, has, scope);
    if (!pdf)
        return PrintOutcome::Cancelled;
    sendThroughFile(queue, *pdf, jobOptions(format, int(pages.size()), &has));
    return PrintOutcome::Printed;
}

void printOnPrinter(const QString &printer, const EnvelopeFormat &format,
                    const PagePainter &paintPage)
{
    const CupsQueue queue(printer);
    queue.checkTakesJobs();
    const PrinterCapabilities &has = queue.capabilities();
    PdfPages document(format, listedSheet(format, has));
    document.add(paintPage);
    sendThroughFile(queue, document.finish(), jobOptions(format, 1, &has));
}

void printPdfOnPrinter(const QString &printer, const QByteArray &pdf,
                       const CupsQueue::JobOptions &options, const char *jobName)
{
    const CupsQueue queue(printer);
    queue.checkTakesJobs();
    sendThroughFile(queue, pdf, options, jobName);
}

} // namespace EnvelopePrinter

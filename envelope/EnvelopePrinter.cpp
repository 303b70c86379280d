#include "EnvelopePrinter.h"

#include "EnvelopeRenderer.h"
#include "PageGeometry.h"
#include "PrintError.h"
#include "SpoolerAnswer.h"
#include "SpoolerVerdict.h"

#include "common/FileFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cmath>
#include <iterator>

namespace {

constexpr double kPageToleranceMm = 0.5;
// What QPrinter's high-resolution mode gives a PDF; the file comes out the same as it did then.
constexpr int kPdfDotsPerInch = 1200;

bool near(double a, double b)
{
    return std::abs(a - b) <= kPageToleranceMm;
}

QString describeFile(const QString &path)
{
    return QStringLiteral("il file %1").arg(path);
}

QString describe(const QPrinter &printer)
{
    return QStringLiteral("la stampante %1").arg(printer.printerName());
}

// The sheet either output asks for, before it makes the paper's corner the painter's origin.
void requestSheet(QPagedPaintDevice &device)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Landscape);
}

// Throws unless the paper is A4 landscape and the painter's origin lies on its corner.
void checkSheet(const QRectF &paperMm, const QPointF &originMm, const QString &where)
{
    if (!near(paperMm.width(), PageGeometry::kPaperWidthMm)
        || !near(paperMm.height(), PageGeometry::kPaperHeightMm) || !near(originMm.x(), 0)
        || !near(originMm.y(), 0))
        throw PrintError(PrintError::Kind::PageSetupRejected,
                         QStringLiteral("%1 dà una pagina di %2 x %3 mm")
                             .arg(where)
                             .arg(paperMm.width(), 0, 'f', 1)
                             .arg(paperMm.height(), 0, 'f', 1));
}

void setUpPdfPage(QPdfWriter &writer, const QString &where)
{
    requestSheet(writer);
    // A PDF page has no unprintable border: without margins the origin is the paper's corner.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QPageLayout page = writer.pageLayout();
    checkSheet(page.fullRect(QPageLayout::Millimeter),
               page.paintRect(QPageLayout::Millimeter).topLeft(), where);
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

    bool isCancelled() { return m_progress && m_progress->isCancelled(); }

private:
    PrintProgress *m_progress = nullptr;
};

// What the job asks of the CUPS queue, whatever the queue's own defaults: the A4 sheet the page was
// laid out on, landscape (a portrait sheet would take it a quarter turned), one copy; a queue that
// scales, gathers, mirrors or picks pages by default would move the lines or leave the page out.
constexpr SpoolerVerdict::JobOption kJobOptions[] = {
    {"media", "A4"},          {"landscape", "true"},     {"copies", "1"},
    {"fit-to-page", "false"}, {"print-scaling", "none"}, {"number-up", "1"},
    {"mirror", "false"},      {"page-set", "all"},       {"page-ranges", "1"},
};

// Whether the engine wrote the page's PDF file whole: it does not tell a write that failed, but a
// PDF file ends with its trailer.
bool isWholePdf(QFile &file)
{
    static const QByteArray trailer = QByteArrayLiteral("%%EOF\n");
    return file.size() >= trailer.size() && file.seek(file.size() - trailer.size())
        && file.read(trailer.size()) == trailer;
}

QString notWritten(const QFile &file)
{
    return QStringLiteral("il file temporaneo %1 non è stato scritto per intero")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}

PrintOutcome producePage(QPrinter &printer, const EnvelopeLayout &layout, ProgressScope &progress)
{
    // Cancel is looked at once the window has shown, and again once the page is drawn, before its
    // file is sent: until then the job does not exist.
    if (progress.isCancelled())
        return PrintOutcome::Cancelled;
    // Qt's CUPS engine hands the file it wrote to the scheduler without asking whether the writes
    // went through: on a full disk a cut page went out as a print. It writes into a file of ours
    // instead (not named .pdf, which would make the printer a PDF printer) and sends nothing; the
    // file goes to the scheduler only when whole.
    QTemporaryFile page(QDir::temp().filePath(QStringLiteral("plinaro-busta-XXXXXX")));
    if (!page.open())
        throw PrintError(PrintError::Kind::PageNotWritten, notWritten(page));
    printer.setOutputFileName(page.fileName());
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(PrintError::Kind::CannotStart,
                         QStringLiteral("%1 non si apre").arg(describe(printer)));
    EnvelopeRenderer::paint(painter, layout);
    const bool ended = painter.end();
    if (progress.isCancelled())
        return PrintOutcome::Cancelled;
    if (!ended || printer.printerState() == QPrinter::Error)
        throw PrintError(PrintError::Kind::PrinterFailed, describe(printer));
    if (!isWholePdf(page))
        throw PrintError(PrintError::Kind::PageNotWritten, notWritten(page));
    if (const auto refusal
        = SpoolerVerdict::submit(printer.printerName(), page.fileName(), printer.docName(),
                                 kJobOptions, std::size(kJobOptions)))
        throw PrintError(PrintError::Kind::CannotStart, *refusal);
    return PrintOutcome::Printed;
}

} // namespace

namespace EnvelopePrinter {

void setUpPage(QPrinter &printer)
{
    // setPageLayout() would replace full-page mode too and is refused outright by a driver whose
    // minimum margins exceed 5 mm, leaving the page portrait: set the parts one by one instead.
    requestSheet(printer);
    printer.setFullPage(true);
    checkSheet(printer.paperRect(QPrinter::Millimeter),
               printer.pageRect(QPrinter::Millimeter).topLeft(), describe(printer));
}

void printToPdf(const EnvelopeLayout &layout, const QString &path)
{
    // Not through QPrinter: it asks the CUPS scheduler for the default printer before it can
    // become a PDF printer, which takes longer than writing the whole file.
    const QString where = describeFile(path);
    QFile file(path);
    QPdfWriter writer(&file);
    writer.setResolution(kPdfDotsPerInch);
    setUpPdfPage(writer, where);
    QPainter painter;
    if (!file.open(QIODevice::WriteOnly) || !painter.begin(&writer))
        throw PrintError(PrintError::Kind::CannotStart,
                         QStringLiteral("%1 non si apre").arg(where));
    EnvelopeRenderer::paint(painter, layout);
    // The writer does not see a write that fails, a full disk say; the file does.
    painter.end();
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw PrintError(
            PrintError::Kind::PrinterFailed,
            QStringLiteral("impossibile scrivere %1: %2").arg(where, fileFailureReason(file)));
}

PrintOutcome printOnDefaultPrinter(const EnvelopeLayout &layout, PrintProgress *progress)
{
    // A hung spooler takes connections and never answers: Qt's look-up below would wait a minute
    // a request, with the window frozen, and then find no printer. Asked first, it gets seconds.
    if (const auto silence = SpoolerAnswer::unanswered())
        throw PrintError(PrintError::Kind::SpoolerSilent, *silence);
    // Without a default printer QPrinter quietly becomes a PDF printer with no file name.
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        throw PrintError(PrintError::Kind::NoDefaultPrinter,
                         QStringLiteral("no default printer is installed"));
    if (const auto held = SpoolerVerdict::heldJobReason(target.printerName()))
        throw PrintError(PrintError::Kind::CannotStart, *held);
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Busta"));
    setUpPage(printer);
    ProgressScope scope(progress);
    return producePage(printer, layout, scope);
}

} // namespace EnvelopePrinter

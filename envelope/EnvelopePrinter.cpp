#include "EnvelopePrinter.h"

#include "EnvelopeRenderer.h"
#include "PageGeometry.h"
#include "PrintError.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

constexpr double kPageToleranceMm = 0.5;

// The CUPS print engine's job options, as name/value pairs (its property key is not public).
const auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

bool near(double a, double b)
{
    return std::abs(a - b) <= kPageToleranceMm;
}

QString describe(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat
        ? QStringLiteral("the file %1").arg(printer.outputFileName())
        : QStringLiteral("the printer %1").arg(printer.printerName());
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

// Qt sends a landscape page to CUPS marked "nolandscape", and the queue then lays it on a
// portrait sheet; asking for landscape makes the sheet come out landscape.
void requestLandscapeSheet(QPrinter &printer)
{
    QPrintEngine *engine = printer.printEngine();
    QStringList options = engine->property(kCupsOptionsKey).toStringList();
    options << QStringLiteral("landscape") << QStringLiteral("true");
    engine->setProperty(kCupsOptionsKey, options);
}

PrintOutcome producePage(QPrinter &printer, const EnvelopeLayout &layout, ProgressScope &progress)
{
    // Cancel is looked at once the window has shown, before the job exists, and again after the
    // page is drawn; Qt's CUPS engine cannot abort a job it has opened, so there it goes out.
    if (progress.isCancelled())
        return PrintOutcome::Cancelled;
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(PrintError::Kind::CannotStart,
                         QStringLiteral("%1 could not be opened").arg(describe(printer)));
    EnvelopeRenderer::paint(painter, layout);
    if (progress.isCancelled() && printer.abort()) {
        painter.end();
        return PrintOutcome::Cancelled;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw PrintError(PrintError::Kind::PrinterFailed,
                         QStringLiteral("%1 reported an error").arg(describe(printer)));
    return PrintOutcome::Printed;
}

} // namespace

namespace EnvelopePrinter {

void setUpPage(QPrinter &printer)
{
    // setPageLayout() would replace full-page mode too and is refused outright by a driver whose
    // minimum margins exceed 5 mm, leaving the page portrait: set the parts one by one instead.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(true);

    const QRectF paper = printer.paperRect(QPrinter::Millimeter);
    const QRectF page = printer.pageRect(QPrinter::Millimeter);
    if (!near(paper.width(), PageGeometry::kPaperWidthMm)
        || !near(paper.height(), PageGeometry::kPaperHeightMm) || !near(page.left(), 0)
        || !near(page.top(), 0))
        throw PrintError(PrintError::Kind::PageSetupRejected,
                         QStringLiteral("%1 gives a page of %2 x %3 mm instead of A4 landscape")
                             .arg(describe(printer))
                             .arg(paper.width(), 0, 'f', 1)
                             .arg(paper.height(), 0, 'f', 1));
}

void printToPdf(const EnvelopeLayout &layout, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUpPage(printer);
    ProgressScope noProgress(nullptr);
    producePage(printer, layout, noProgress);
}

PrintOutcome printOnDefaultPrinter(const EnvelopeLayout &layout, PrintProgress *progress)
{
    // Without a default printer QPrinter quietly becomes a PDF printer with no file name.
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        throw PrintError(PrintError::Kind::NoDefaultPrinter,
                         QStringLiteral("no default printer is installed"));
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Busta"));
    setUpPage(printer);
    requestLandscapeSheet(printer);
    ProgressScope scope(progress);
    return producePage(printer, layout, scope);
}

} // namespace EnvelopePrinter

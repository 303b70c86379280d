// The preview (ANTEPRIMA) on the real main window, offscreen, without a printer.
//   bench_preview FOLDER [ROUNDS]
// Prints two figures: opening the preview until its page is painted, against showing a plain
// dialog with one label until painted; and one repaint of the preview after a character typed
// in a box of the pair, against printing the envelope to a PDF file. Beside the first it prints
// its floor: a dialog with the preview's controls and no page.
// FOLDER is an empty working folder.

#include "BenchSupport.h"
#include "PreviewTiming.h"
#include "TypicalPair.h"
#include "WindowHarness.h"

#include "app/window/MainU.h"
#include "common/WholeFile.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/QREPU/QREPU.h"
#include "tests/WindowControls.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using PreviewTiming::PaintCounter;
using PreviewTiming::waitForPaint;

// A plain dialog with one label, shown until painted.
double plainDialogMs()
{
    const double started = Bench::nowMs();
    QDialog dialog;
    auto *label = new QLabel(QStringLiteral("Anteprima"), &dialog);
    label->setObjectName(QStringLiteral("label"));
    (new QVBoxLayout(&dialog))->addWidget(label);
    PaintCounter counter;
    label->installEventFilter(&counter);
    dialog.show();
    waitForPaint(label, counter, 0);
    return Bench::nowMs() - started;
}

double typedCharacterMs(QLineEdit *box, QWidget *page, PaintCounter &counter, int &typed)
{
    const QString text = box->text();
    const int before = counter.paints;
    const double started = Bench::nowMs();
    // One character more or less, so that the box neither fills up nor empties.
    box->setText(typed++ % 2 == 0 ? text + QLatin1Char('x') : text.chopped(1));
    waitForPaint(page, counter, before);
    return Bench::nowMs() - started;
}

double envelopePdfMs(const TQRFM &form, const QString &path)
{
    const double started = Bench::nowMs();
    writeWholeFile(path, EnvelopePrinter::pdfDocument({form.QREP()}));
    return Bench::nowMs() - started;
}

} // namespace

int main(int argc, char *argv[])
{
    // The printable area is the printer's: without one the preview asks for nothing.
    qputenv("CUPS_SERVER", "/nonexistent/plinaro/bench.sock");
    QApplication app(argc, argv);
    const Bench::FolderRun args = Bench::folderRun(argc, argv, "bench_preview", 11);
    WindowHarness harness(args.folder);
    const TMainFM &window = harness.window();
    PreviewTiming::fillTypicalEnvelope(window);

    // Once each, untimed: fonts and the style's pictures are loaded by the first of either.
    plainDialogMs();
    PreviewTiming::openPreviewMs(window);
    PreviewTiming::controlsDialogMs();
    const std::vector<double> opening = Bench::interleavedMedians(
        args.rounds,
        {[&window] { return PreviewTiming::openPreviewMs(window); }, [] { return plainDialogMs(); },
         [] { return PreviewTiming::controlsDialogMs(); }});
    Bench::printFigure("preview_open", opening[0], opening[1], "ms");
    Bench::printFloor("preview_open", opening[2]);

    QWidget *page = PreviewTiming::pageOf(WindowControls::openPreview(&window));
    PaintCounter counter;
    page->installEventFilter(&counter);
    waitForPaint(page, counter, 0);
    TQRFM form;
    FillEnvelopeCaptions(form, typicalPair());
    PositionEnvelopeLabels(form, AlignmentSettings::resetValues());
    const QString pdfPath
        = QDir(QString::fromStdString(args.folder)).filePath(QStringLiteral("b.pdf"));
    envelopePdfMs(form, pdfPath);
    QLineEdit *intest1 = WindowControls::box(&window, Field::INTEST1);
    int typed = 0;
    const std::vector<double> typing = Bench::interleavedMedians(
        args.rounds,
        {[&] { return typedCharacterMs(intest1, page, counter, typed); },
         [&] { return envelopePdfMs(form, pdfPath); }});
    Bench::printFigure("preview_keystroke", typing[0], typing[1], "ms");
    return 0;
}

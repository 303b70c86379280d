// The preview (ANTEPRIMA) on the real main window, offscreen, without a printer.
//   bench_preview FOLDER [ROUNDS]
// Prints two figures: opening the preview until its page is painted, against showing a plain
// dialog with one label until painted; and one repaint of the preview after a character typed
// in a box of the pair, against printing the envelope to a PDF file. Beside the first it prints
// its floor: a dialog with the preview's controls and no page.
// FOLDER is an empty working folder.

#include "BenchSupport.h"
#include "TypicalPair.h"
#include "WindowHarness.h"

#include "app/dialogs/PreviewWindow.h"
#include "app/window/MainU.h"
#include "common/WholeFile.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/QREPU/QREPU.h"
#include "tests/WindowControls.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop until the widget has been painted once more than before.
void waitForPaint(QWidget *widget, const PaintCounter &counter, int before)
{
    const double started = Bench::nowMs();
    while (counter.paints <= before) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (Bench::nowMs() - started > 5000)
            Bench::fail(QStringLiteral("%1 was never painted").arg(widget->objectName()));
    }
}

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

// The preview's own controls without its page: what opening it stands on.
double controlsDialogMs()
{
    const double started = Bench::nowMs();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setWidget(new QWidget);
    layout->addWidget(area, 1);
    auto *words = new QLabel(QStringLiteral("Foglio A4 orizzontale (297 × 210 mm), girata dalla "
                                            "stampante. Indirizzo: correzione verticale 15."));
    words->setWordWrap(true);
    layout->addWidget(words);
    auto *buttons = new QHBoxLayout;
    for (const char *text : {"100 %", "Stampa", "Salva PDF...", "Chiudi"})
        buttons->addWidget(new QPushButton(QString::fromUtf8(text)));
    layout->addLayout(buttons);
    dialog.resize(720, 480);
    PaintCounter counter;
    words->installEventFilter(&counter);
    dialog.show();
    waitForPaint(words, counter, 0);
    return Bench::nowMs() - started;
}

// The preview's page, found as the preview names it.
QWidget *pageOf(const PreviewWindow *preview)
{
    QWidget *page
        = preview ? preview->findChild<QWidget *>(QStringLiteral("AnteprimaPagina")) : nullptr;
    if (!page)
        Bench::fail(QStringLiteral("ANTEPRIMA showed no page"));
    return page;
}

// Chiudi pressed: the preview closes and is gone, so that the next ANTEPRIMA makes a new one.
void closePreview(const TMainFM &window, PreviewWindow *preview)
{
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("AnteprimaChiudiBtn")),
                      Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (window.findChild<PreviewWindow *>(QStringLiteral("AnteprimaWindow")))
        Bench::fail(QStringLiteral("Chiudi left the preview open"));
}

double openPreviewMs(const TMainFM &window)
{
    const double started = Bench::nowMs();
    PreviewWindow *preview = WindowControls::openPreview(&window);
    QWidget *page = pageOf(preview);
    PaintCounter counter;
    page->installEventFilter(&counter);
    waitForPaint(page, counter, 0);
    const double ms = Bench::nowMs() - started;
    page->removeEventFilter(&counter);
    closePreview(window, preview);
    return ms;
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
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: bench_preview FOLDER [ROUNDS]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int rounds = argc == 3 ? std::max(5, std::atoi(argv[2])) : 11;
    WindowHarness harness(folder);
    const TMainFM &window = harness.window();
    WindowControls::setBoxes(&window, typicalPair());
    WindowControls::setOffsets(&window, AlignmentSettings::resetValues());

    // Once each, untimed: fonts and the style's pictures are loaded by the first of either.
    plainDialogMs();
    openPreviewMs(window);
    controlsDialogMs();
    const std::vector<double> opening = Bench::interleavedMedians(
        rounds,
        {[&window] { return openPreviewMs(window); }, [] { return plainDialogMs(); },
         [] { return controlsDialogMs(); }});
    Bench::printFigure("preview_open", opening[0], opening[1], "ms");
    Bench::printFloor("preview_open", opening[2]);

    QWidget *page = pageOf(WindowControls::openPreview(&window));
    PaintCounter counter;
    page->installEventFilter(&counter);
    waitForPaint(page, counter, 0);
    TQRFM form;
    FillEnvelopeCaptions(form, typicalPair());
    PositionEnvelopeLabels(form, AlignmentSettings::resetValues());
    const QString pdfPath = QDir(QString::fromStdString(folder)).filePath(QStringLiteral("b.pdf"));
    envelopePdfMs(form, pdfPath);
    QLineEdit *intest1 = WindowControls::box(&window, Field::INTEST1);
    int typed = 0;
    const std::vector<double> typing = Bench::interleavedMedians(
        rounds,
        {[&] { return typedCharacterMs(intest1, page, counter, typed); },
         [&] { return envelopePdfMs(form, pdfPath); }});
    Bench::printFigure("preview_keystroke", typing[0], typing[1], "ms");
    return 0;
}

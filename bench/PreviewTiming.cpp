#include "PreviewTiming.h"

#include "BenchSupport.h"
#include "TypicalPair.h"

#include "app/dialogs/PreviewWindow.h"
#include "app/window/MainU.h"
#include "tests/WindowControls.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace PreviewTiming {

void fillTypicalEnvelope(const TMainFM &window)
{
    WindowControls::setBoxes(&window, typicalPair());
    WindowControls::setOffsets(&window, AlignmentSettings::resetValues());
}

bool PaintCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        ++paints;
    return false;
}

void waitForPaint(QWidget *widget, const PaintCounter &counter, int before)
{
    // Generous: with a print service the first page waits for the printer's border.
    constexpr double kLimitMs = 10000;
    const double started = Bench::nowMs();
    while (counter.paints <= before) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (Bench::nowMs() - started > kLimitMs)
            Bench::fail(QStringLiteral("%1 was never painted").arg(widget->objectName()));
    }
}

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

QWidget *pageOf(const PreviewWindow *preview)
{
    QWidget *page
        = preview ? preview->findChild<QWidget *>(QStringLiteral("AnteprimaPagina")) : nullptr;
    if (!page)
        Bench::fail(QStringLiteral("ANTEPRIMA showed no page"));
    return page;
}

namespace {

// Chiudi pressed: the preview closes and is gone.
void closePreview(const TMainFM &window, PreviewWindow *preview)
{
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("AnteprimaChiudiBtn")),
                      Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (window.findChild<PreviewWindow *>(QStringLiteral("AnteprimaWindow")))
        Bench::fail(QStringLiteral("Chiudi left the preview open"));
}

} // namespace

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

} // namespace PreviewTiming

#pragma once

#include <QObject>

class PreviewWindow;
class QEvent;
class QWidget;
class TMainFM;

// How long the preview (ANTEPRIMA) takes to show its page, and what showing it stands on: the
// pieces the preview's benchmarks share, with or without a print service behind the window.
namespace PreviewTiming {

// The envelope both preview benchmarks show: typicalPair() typed in the window's boxes and the
// offsets at their reset values.
void fillTypicalEnvelope(const TMainFM &window);

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override;
};

// Runs the event loop until the widget has been painted once more than before; a widget that
// is never painted ends the run.
void waitForPaint(QWidget *widget, const PaintCounter &counter, int before);

// A dialog with the preview's own controls and no page, shown until painted: what opening the
// preview stands on.
double controlsDialogMs();

// The preview's page, found as the preview names it; no page ends the run.
QWidget *pageOf(const PreviewWindow *preview);

// ANTEPRIMA pressed until the preview's page is painted; then Chiudi, so that the next
// ANTEPRIMA makes a new preview.
double openPreviewMs(const TMainFM &window);

} // namespace PreviewTiming

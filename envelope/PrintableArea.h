#pragma once

#include "EnvelopeLayout.h"
#include "PrinterCapabilities.h"

#include "common/EnvelopeFormat.h"

#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

// What of the envelope page a printer can ink, and which labels' text falls outside it.
// All in millimetres from the landscape page's top-left corner, the frame the labels are laid out
// in, whatever the turn.
//
// For the window (the question before STAMPA, the preview's shaded border):
//   const auto area = PrintableArea::ofPrinter(printer, format); // asks CUPS, up to 3 s: keep
//   if (area)                                            // it per printer and format
//       for (const LabelCut &cut : PrintableArea::labelsCut(form.QREP(), area->mm))
//           ...cut.label (Label::QRMITT1), cut.outsideMm (how far its ink reaches out)...
//   The preview shades the page outside area->mm; without the printer there is no area.
// A label whose inked text falls outside the printable area, and by how much.
struct LabelCut
{
    Label label;
    double outsideMm = 0; // how far its ink reaches past the area, on the side it reaches most
    bool whole = false; // none of its ink is within the area: the line would not print at all
};

namespace PrintableArea {

struct PrinterArea
{
    QString printer; // the printer's name, as the print service has it
    QRectF mm; // its printable area on the page; the whole page when it tells no margins
    // False when the printer lists papers and the format's is not among them, nor within its
    // custom sizes: the job would come out on its default paper, the lines elsewhere.
    bool takesFormat = true;
};

// The printable area on the page, given the unprintable margins of the portrait sheet as the
// printer reports them (left, top, right, bottom), the turn and, for the printer's own turn, its
// driver's. A page turned left, or by a driver that turns anticlockwise (as IPP defines
// landscape), goes a quarter anticlockwise: its top edge on the sheet's left one. Turned right,
// or by a driver that turns clockwise, its top edge is on the sheet's right one.
QRectF onLandscapePage(const QMarginsF &sheetMargins, const EnvelopeFormat &format,
                       LandscapeTurn driverTurn = LandscapeTurn::Anticlockwise);

// The printer's printable area (empty name: the system's default printer) for the format's paper
// (its default paper's when it lacks it), and whether it has the paper, from what the printer has
// (CupsQueue::capabilities: asked once a run). Nothing without that printer, or when the print
// service does not answer: the print itself tells those.
std::optional<PrinterArea> ofPrinter(const QString &printer, const EnvelopeFormat &format);

// Where the label's text leaves ink at the printed size (its tight bounding box); empty for a
// label with no visible text.
QRectF inkedRect(const EnvelopeLabel &label);

// The labels whose inked text falls partly or wholly outside the area, in the layout's order.
std::vector<LabelCut> labelsCut(const EnvelopeLayout &layout, const QRectF &areaMm);

} // namespace PrintableArea

#pragma once

#include "EnvelopeLayout.h"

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
};

namespace PrintableArea {

struct PrinterArea
{
    QString printer; // the printer's name, as the print service has it
    QRectF mm; // its printable area on the page
};

// The printable area on the page, given the unprintable margins of the portrait sheet as the
// printer reports them (left, top, right, bottom) and the turn. A page turned left, or by the
// printer (as IPP defines landscape and most drivers do), goes a quarter anticlockwise: its top
// edge on the sheet's left one. Turned right, its top edge is on the sheet's right one.
QRectF onLandscapePage(const QMarginsF &sheetMargins, const EnvelopeFormat &format);

// The printer's printable area (empty name: the system's default printer) for the format's media
// (its default media's when it has no such media). Nothing without that printer, when the
// printer does not say, or when the print service does not answer: the print itself tells those.
std::optional<PrinterArea> ofPrinter(const QString &printer, const EnvelopeFormat &format);

// Where the label's text leaves ink at the printed size (its tight bounding box); empty for a
// label with no visible text.
QRectF inkedRect(const EnvelopeLabel &label);

// The labels whose inked text falls partly or wholly outside the area, in the layout's order.
std::vector<LabelCut> labelsCut(const EnvelopeLayout &layout, const QRectF &areaMm);

} // namespace PrintableArea

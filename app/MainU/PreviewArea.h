#pragma once

#include "PreviewPage.h"

#include <QMarginsF>

#include <optional>

namespace PreviewArea {

// The printable area on the landscape page, in mm from its top-left corner, from the unprintable
// margins of the portrait sheet the page goes onto: the program's turns are a quarter turn each
// way, and a driver that turns the page itself is taken to turn it as most do, anticlockwise.
QRectF onLandscapePage(const QMarginsF &portraitMargins, const EnvelopeFormat &format);

// The default printer's printable area for the format's media; nothing without a printer, or
// when it tells no margins.
std::optional<QRectF> ofDefaultPrinter(const EnvelopeFormat &format);

// Each label whose inked text (its tight bounding box at the printed size) reaches outside the
// area, with the largest distance it reaches out by, in the band's order.
std::vector<LabelCut> labelsCut(const EnvelopeLayout &layout, const QRectF &printableMm);

} // namespace PreviewArea

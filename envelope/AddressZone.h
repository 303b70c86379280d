#pragma once

#include "EnvelopeLayout.h"

#include "common/EnvelopeFormat.h"

#include <QPointF>
#include <QRectF>

// Where the post reads an envelope, and where the blocks stand on one: the addressee in the lower
// right part, its left edge at 45 % of the width and its first line at half the height, never
// closer than 15 mm to the bottom edge, which sorting machines keep free for their code; the
// sender 10 mm in from the left and top edges; the stamp in the top right corner. All in
// millimetres from the landscape page's top-left corner: the envelope as it is read, its flap at
// the back and its long side along the top, whatever way it is fed into the printer (the page's
// turn takes it there). The A4 sheet is the design's page and has none of this.
namespace AddressZone {

inline constexpr double kAddresseeLeftShare = 0.45;
inline constexpr double kAddresseeTopShare = 0.50;
inline constexpr double kBottomStripMm = 15;
inline constexpr double kSenderInsetMm = 10;
// A line is never closer than this to the right edge: a block too wide moves left.
inline constexpr double kRightInsetMm = 10;
inline constexpr QSizeF kStampMm {40, 30};
// From one line's top to the next, as the design's page spaces its lines.
inline constexpr int kLinePitchUnits = 20;

// Whether the format's page is an envelope laid out for the post (every format but the A4 sheet).
bool isEnvelope(const EnvelopeFormat &format);

struct Zones
{
    QRectF addressee; // where the addressee block belongs
    QRectF bottomStrip; // the strip along the bottom edge kept free of text
    QRectF stamp; // the stamp's corner, top right
    QPointF sender; // the sender block's top-left corner
};
Zones zonesOf(const EnvelopeFormat &format);

// The top-left corner of the addressee block of this many lines, its widest widestMm long, before
// the offsets move it: at its shares of the envelope, moved up as far as it takes to end above
// the bottom strip, and left as far as it takes to end kRightInsetMm from the right edge (a long
// line on a small envelope would be cut), never left of the sender's inset.
QPointF addresseeCorner(const EnvelopeFormat &format, int lineCount, double widestMm = 0);

// How long the text prints in the addressee's font, in mm.
double addresseeWidthMm(const QString &text);

// Where a line's text prints, its line box in mm (the line's full height, its text's advance).
QRectF lineBoxMm(const EnvelopeLabel &label);

// Whether the label's line reaches into the bottom strip.
bool reachesBottomStrip(const EnvelopeLabel &label, const EnvelopeFormat &format);

} // namespace AddressZone

#pragma once

#include "common/EnvelopeFormat.h"
#include "envelope/AddressZone.h"
#include "envelope/EnvelopeLayout.h"
#include "envelope/PrintableArea.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

// What the preview shows: the page as it would print, on the chosen format.
struct PreviewPage
{
    EnvelopeLayout layout;
    EnvelopeFormat format;
    // The printer's printable area on the landscape page, in mm from its top-left corner;
    // nothing without a default printer or when it does not tell.
    std::optional<QRectF> printableMm;
    std::vector<LabelCut> cuts;
    // On an envelope: where the post reads the address, the strip it keeps free and the stamp's
    // corner; nothing on the A4 sheet.
    std::optional<AddressZone::Zones> zones;
    std::vector<Label> ruleBroken; // labels printing a line that breaks one of the post's rules
    QString description; // the format and the offsets in words
};

namespace PreviewImage {

// The page's size in pixels at the given resolution.
QSize pixelSize(const EnvelopeFormat &format, int dotsPerInch);

// The page drawn by the envelope's renderer on a white sheet at that resolution: nothing more.
QImage plainPage(const PreviewPage &page, int dotsPerInch);

// The plain page, with the printer's unprintable border shaded, the envelope's zones faintly
// shown, each label that breaks a post's rule framed in orange and each cut label in red.
QImage markedPage(const PreviewPage &page, int dotsPerInch);

} // namespace PreviewImage

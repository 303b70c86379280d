#pragma once

#include "common/EnvelopeFormat.h"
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
    QString description; // the format and the offsets in words
};

namespace PreviewImage {

// The page's size in pixels at the given resolution.
QSize pixelSize(const EnvelopeFormat &format, int dotsPerInch);

// The page drawn by the envelope's renderer on a white sheet at that resolution: nothing more.
QImage plainPage(const PreviewPage &page, int dotsPerInch);

// The plain page, with the printer's unprintable border shaded and each cut label framed in red.
QImage markedPage(const PreviewPage &page, int dotsPerInch);

} // namespace PreviewImage

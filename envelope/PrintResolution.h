#pragma once

#include <QImage>

// A device at the resolution the page is printed at, for font metrics: glyph outlines there, not
// at a screen's.
namespace PrintResolution {

inline constexpr int kDotsPerInch = 1200;

inline const QImage &device()
{
    static const QImage image = [] {
        QImage one(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(kDotsPerInch / 0.0254);
        one.setDotsPerMeterX(dotsPerMetre);
        one.setDotsPerMeterY(dotsPerMetre);
        return one;
    }();
    return image;
}

} // namespace PrintResolution

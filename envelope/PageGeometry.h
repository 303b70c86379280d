#pragma once

#include <QtGlobal>

// The envelope page: one A4 sheet in landscape with the band placed at the margins. Positions on
// it are layout units of 1/96 inch, fixed so that the page never depends on the screen.
namespace PageGeometry {

inline constexpr double kPaperWidthMm = 297.0;
inline constexpr double kPaperHeightMm = 210.0;
inline constexpr double kMarginMm = 5.0;
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kLayoutUnitsPerInch = 96.0;

// Device pixels from the paper's left or top edge to a band position given in layout units.
inline constexpr qreal bandToDevice(qreal layoutUnits, qreal dotsPerInch)
{
    return (kMarginMm / kMmPerInch + layoutUnits / kLayoutUnitsPerInch) * dotsPerInch;
}

// Millimetres from the paper's edge to a band position given in layout units.
inline constexpr double bandToMm(double layoutUnits)
{
    return kMarginMm + layoutUnits * kMmPerInch / kLayoutUnitsPerInch;
}

} // namespace PageGeometry

#pragma once

#include <QtGlobal>

// The envelope page: the band is placed at the margins from the paper's top-left corner. Positions
// on it are layout units of 1/96 inch, fixed so that the page never depends on the screen.
namespace PageGeometry {

inline constexpr double kMarginMm = 5.0;
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kLayoutUnitsPerInch = 96.0;

// Device pixels from the paper's left or top edge to a band position given in layout units.
inline constexpr qreal bandToDevice(qreal layoutUnits, qreal dotsPerInch)
{
    return (kMarginMm / kMmPerInch + layoutUnits / kLayoutUnitsPerInch) * dotsPerInch;
}

} // namespace PageGeometry

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

// Where a window of the given outer size opens: centred on the screen's free area, but never with
// its title bar above that area or its left edge left of it, so that a window larger than a small
// or scaled screen can still be dragged by its title.
inline QPoint centredTopLeft(const QRect &freeArea, const QSize &outerSize)
{
    const QPoint centred
        = freeArea.center() - QPoint(outerSize.width() / 2, outerSize.height() / 2);
    return {std::max(centred.x(), freeArea.left()), std::max(centred.y(), freeArea.top())};
}

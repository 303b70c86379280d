#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

class QWidget;

// Where a window of the given outer size opens: centred on the screen's free area, but never with
// its title bar above that area or its left edge left of it, so that a window larger than a small
// or scaled screen can still be dragged by its title.
inline QPoint centredTopLeft(const QRect &freeArea, const QSize &outerSize)
{
    const QPoint centred
        = freeArea.center() - QPoint(outerSize.width() / 2, outerSize.height() / 2);
    return {std::max(centred.x(), freeArea.left()), std::max(centred.y(), freeArea.top())};
}

// The room a window manager's frame takes around a window's client area, at most: the title bar
// above, thin borders elsewhere. The frame is only known once the window is shown.
inline constexpr int kFrameTitle = 32;
inline constexpr int kFrameBorder = 6;

// The client area a dialog may take on a screen: its free area less the frame.
QRect clientRoomOn(const QRect &freeArea);

// Sizes a dialog to what it asks for, but at most the free area of the screen its owner is on
// (the primary screen without an owner), and centres it there. Every dialog of the program opens
// through this, so that its buttons are on the screen at any scale; content that cannot shrink
// enough lives in scrollingBody().
void fitOnScreen(QWidget &dialog, const QWidget *owner);

// The body of a dialog (everything but its buttons) in a frameless scroll area that asks for the
// body's whole size and scrolls when the screen leaves less.
QWidget *scrollingBody(QWidget *body);

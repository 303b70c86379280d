#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {

// A scroll area that asks for its body's size, not for Qt's cap of a few dozen lines, and can
// shrink to a few lines.
class BodyScrollArea : public QScrollArea
{
public:
    QSize sizeHint() const override
    {
        const QSize body = widget() ? widget()->sizeHint() : QSize();
        return body + QSize(verticalScrollBar()->sizeHint().width(), 0);
    }
    QSize minimumSizeHint() const override
    {
        const int line = fontMetrics().height();
        return {std::min(sizeHint().width(), 12 * line), std::min(sizeHint().height(), 4 * line)};
    }
};

QScreen *screenOf(const QWidget *owner)
{
    if (owner && owner->window()->screen())
        return owner->window()->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

QRect clientRoomOn(const QRect &freeArea)
{
    return freeArea.adjusted(kFrameBorder, kFrameTitle, -kFrameBorder, -kFrameBorder);
}

void fitOnScreen(QWidget &dialog, const QWidget *owner)
{
    QScreen *screen = screenOf(owner);
    if (!screen)
        return;
    const QRect freeArea = screen->availableGeometry();
    // A text changed after a layout first read its items' hints (a paper marked as missing, a
    // longer sentence) leaves the old, narrower hint cached in the layouts above it.
    for (QWidget *child : dialog.findChildren<QWidget *>())
        child->updateGeometry();
    const QSize wanted = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    dialog.resize(wanted.boundedTo(clientRoomOn(freeArea).size()));
    // A window's position is its frame's.
    const QSize frame(2 * kFrameBorder, kFrameTitle + kFrameBorder);
    dialog.move(centredTopLeft(freeArea, dialog.size() + frame));
}

QWidget *scrollingBody(QWidget *body)
{
    auto *area = new BodyScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidget(body);
    return area;
}

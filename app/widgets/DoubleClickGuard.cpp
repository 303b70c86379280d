#include "DoubleClickGuard.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

DoubleClickGuard::DoubleClickGuard(QAbstractButton *button) : QObject(button)
{
    button->installEventFilter(this);
}

bool DoubleClickGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    // The event's own time, not the clock's: a click queued while a print kept the window busy
    // is measured from when it was made, not from when its turn came.
    const quint64 now = static_cast<QMouseEvent *>(event)->timestamp();
    const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool tooSoon
        = m_previousPress && now >= *m_previousPress && now - *m_previousPress < interval;
    m_previousPress = now;
    // The desktop makes a double click of a second press only within its interval, so a
    // double-click event is always a second press, whatever its time says.
    return tooSoon || type == QEvent::MouseButtonDblClick;
}

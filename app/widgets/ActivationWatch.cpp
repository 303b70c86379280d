#include "ActivationWatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

namespace {

constexpr const char *kReturnsWithoutActivation = "plinaroReturnsWithoutActivation";

} // namespace

void ActivationWatch::returnWithoutActivation(QWidget *window)
{
    window->setProperty(kReturnsWithoutActivation, true);
}

ActivationWatch::ActivationWatch(QWidget &mainWindow, QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatch::focusWindowChanged);
}

bool ActivationWatch::isMainWindow(const QWindow *window) const
{
    return window && window == m_mainWindow.windowHandle();
}

bool ActivationWatch::handsActivationBack(const QWindow *window)
{
    const Qt::WindowType type = window->type();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
        return false;
    const auto topLevels = QApplication::topLevelWidgets();
    for (const QWidget *widget : topLevels) {
        if (widget->windowHandle() == window)
            return !qobject_cast<const QMessageBox *>(widget)
                && !widget->property(kReturnsWithoutActivation).toBool();
    }
    return true;
}

void ActivationWatch::programWindowClosed()
{
    // Had the window taken the focus, the main window would not have it yet: its return is
    // reported when it comes.
    if (isMainWindow(QGuiApplication::focusWindow()))
        emit activated();
}

void ActivationWatch::focusWindowChanged(QWindow *window)
{
    if (!window)
        return; // another application took the focus; what the program had is remembered
    if (!isMainWindow(window)) {
        m_lastHandsActivationBack = handsActivationBack(window);
        return;
    }
    const bool due = !m_shownBefore || m_lastHandsActivationBack;
    m_shownBefore = true;
    m_lastHandsActivationBack = false;
    if (due)
        emit activated();
}

#pragma once

#include <QObject>

class QWidget;
class QWindow;

// Tells when the main window's activation handler is due: when the window is first shown, and
// whenever it takes the focus back from another window of the program (the print progress
// window). Closing one of the program's message boxes or menus does not count, and neither does
// coming back from another application.
class ActivationWatch : public QObject
{
    Q_OBJECT

public:
    explicit ActivationWatch(QWidget &mainWindow, QObject *parent = nullptr);

    // Another window of the program has closed. If it never took the focus, as the print
    // progress window does not when the page goes before the window manager activates it, the
    // main window counts as taking the focus back from it all the same.
    void programWindowClosed();

    // Coming back from this window (a dialog or the preview, which work beside the main window)
    // does not count either: the activation would refill the list and reload the offsets, losing
    // the pick and the offsets just set.
    static void returnWithoutActivation(QWidget *window);

signals:
    void activated();

private:
    void focusWindowChanged(QWindow *window);
    bool isMainWindow(const QWindow *window) const;
    static bool handsActivationBack(const QWindow *window);

    QWidget &m_mainWindow;
    bool m_shownBefore = false;
    // Whether the program window that had the focus last gives the main window its activation
    // back; remembered when it takes the focus, since a closed box may already be gone.
    bool m_lastHandsActivationBack = false;
};

#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

// The window's commands from the keyboard, captions and Tab order left as they are. A key that
// stands for a button presses it as a click does (its guards and questions included), only while
// the button shows and takes clicks, and the button's tooltip names the key. Keys the boxes would
// take for themselves (Ctrl+E moves to a line's end on some desktops) go to the command.
class KeyboardShortcuts : public QObject
{
public:
    struct Binding
    {
        QKeySequence keys;
        QString keyName; // as the tooltip names it, in Italian
        QAbstractButton *button = nullptr; // pressed by the key; or:
        std::function<void()> action = {};
        QWidget *onlyIn = nullptr; // the key works there alone; none: in the whole window
    };

    KeyboardShortcuts(QWidget *window, std::vector<Binding> bindings);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<Binding> m_bindings;
};

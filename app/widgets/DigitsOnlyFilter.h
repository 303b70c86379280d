#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;

// Lets through only the digits typed into a postal-code box. Every other character the keyboard
// produces (Backspace, Enter, Esc and the Ctrl+letter combinations included) is discarded and
// reported; keys that produce no character (Delete, arrows, Home, End, the Insert combinations)
// act as usual, so a paste by Shift+Insert or the context menu is not filtered. Characters that
// an input method commits (a letter made with a dead key, say) are typed too, and filtered alike.
class DigitsOnlyFilter : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(QKeyEvent *)>; // true: the key reaches the box

    // onKeyPress runs for every key press the box receives (the window's CAPKeyPress), which
    // decides with DigitsOnlyFilter::accepts.
    DigitsOnlyFilter(Handler onKeyPress, QObject *parent);

    // Whether the key reaches the box. A key that makes a character passes only as a digit.
    static bool accepts(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString typedThrough(const QString &committed) const;

    Handler m_onKeyPress;
};

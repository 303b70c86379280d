#include "DigitsOnlyFilter.h"

#include "postal/PostalCode.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

// Keys that move the caret, delete forward or use the clipboard through Insert: no character.
bool makesNoCharacter(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab: // focus moves before the box sees it
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// Keys the keyboard turns into a character even when the platform reports no text for them.
bool makesControlCharacter(const QKeyEvent &event)
{
    const int key = event.key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter
        || key == Qt::Key_Escape)
        return true;
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z;
}

} // namespace

DigitsOnlyFilter::DigitsOnlyFilter(Handler onKeyPress, QObject *parent)
    : QObject(parent), m_onKeyPress(std::move(onKeyPress))
{
}

bool DigitsOnlyFilter::accepts(const QKeyEvent &event)
{
    if (makesNoCharacter(event.key()))
        return true;
    if (makesControlCharacter(event))
        return false;
    const QString text = event.text();
    // Shift, Ctrl, function keys and the like make no text.
    return text.isEmpty() || PostalCode::isDigits(text);
}

// Each committed character goes through the key handler as if typed on its own; only those it
// lets through reach the box.
QString DigitsOnlyFilter::typedThrough(const QString &committed) const
{
    QString kept;
    for (qsizetype i = 0; i < committed.size(); ++i) {
        const qsizetype length = committed.at(i).isHighSurrogate() ? 2 : 1;
        const QString character = committed.mid(i, length);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        if (m_onKeyPress(&key))
            kept += character;
        i += length - 1;
    }
    return kept;
}

bool DigitsOnlyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::InputMethod) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (!input->commitString().isEmpty()) {
            input->setCommitString(typedThrough(input->commitString()), input->replacementStart(),
                                   input->replacementLength());
        }
        return false; // what is being composed still shows
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_onKeyPress(key))
            return false;
        key->accept(); // discarded here: an ignored key would travel on to the parent widgets
        return true;
    }
    return QObject::eventFilter(watched, event);
}

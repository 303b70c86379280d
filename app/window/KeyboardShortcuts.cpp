#include "KeyboardShortcuts.h"

#include "app/texts/MainTexts.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

KeyboardShortcuts::KeyboardShortcuts(QWidget *window, std::vector<Binding> bindings)
    : QObject(window), m_bindings(std::move(bindings))
{
    for (const Binding &binding : m_bindings) {
        auto *shortcut = new QShortcut(binding.keys, binding.onlyIn ? binding.onlyIn : window);
        shortcut->setContext(binding.onlyIn ? Qt::WidgetShortcut : Qt::WindowShortcut);
        QAbstractButton *button = binding.button;
        const std::function<void()> action = binding.action;
        connect(shortcut, &QShortcut::activated, this, [button, action] {
            if (!button)
                action();
            else if (button->isVisible() && button->isEnabled())
                button->click();
        });
        if (button) {
            const QString hint = button->toolTip();
            button->setToolTip(hint.isEmpty() ? binding.keyName
                                              : MainTexts::kHintWithKey.arg(hint, binding.keyName));
        }
    }
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        box->installEventFilter(this);
}

// A box asks first whether it wants a key for itself; the window's keys are not given to it.
bool KeyboardShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const Binding &binding : m_bindings) {
            if (!binding.onlyIn && binding.keys == pressed)
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "MessageBoxPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

// The program's texts mark line breaks with a carriage return alone.
QString shownText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton escape)
{
    // No parent: the box centres itself on the screen, not on the window.
    QMessageBox box(icon, caption, shownText(text), buttons);
    // The boxes' buttons keep these words whatever the language of Qt's own texts.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    if (QAbstractButton *cancel = box.button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("Cancel"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(escape);
    box.setWindowModality(Qt::ApplicationModal);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void MessageBoxPrompts::error(const QString &text)
{
    ask(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompts::startUpError(const QString &text)
{
    ask(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
        QMessageBox::Ok);
}

bool MessageBoxPrompts::confirm(const QString &text)
{
    return ask(QMessageBox::Question, QStringLiteral("Confirm"), text,
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
        == QMessageBox::Ok;
}

void MessageBoxPrompts::message(const QString &text)
{
    ask(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
        QMessageBox::Ok);
}

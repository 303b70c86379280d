#include "EncodableTextGuard.h"

#include "common/Cp1252.h"

#include <QLineEdit>

EncodableTextGuard::EncodableTextGuard(QLineEdit *box, Report report)
    : QObject(box), m_box(box), m_report(std::move(report)), m_accepted(box->text())
{
    // textChanged also follows the texts the program sets; textEdited only the user's edits.
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (Cp1252::firstUnencodable(text).isEmpty()) {
            m_accepted = text;
            m_acceptedCursor = m_box->cursorPosition();
        }
    });
    connect(box, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (m_box->text() == m_accepted)
            m_acceptedCursor = position;
    });
    connect(box, &QLineEdit::textEdited, this, &EncodableTextGuard::edited);
}

void EncodableTextGuard::edited(const QString &text)
{
    const QString character = Cp1252::firstUnencodable(text);
    if (character.isEmpty())
        return;
    const int cursor = m_acceptedCursor;
    m_box->setText(m_accepted);
    m_box->setCursorPosition(cursor);
    m_report(character);
}

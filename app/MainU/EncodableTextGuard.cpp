#include "EncodableTextGuard.h"

#include "common/Cp1252.h"
#include "common/OneLine.h"

#include <QLineEdit>

namespace {

// A box holds one line: each run of line breaks, tabs or other control characters (text pasted
// from several lines) becomes one blank, as the box shows it.
QString joinedLines(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!OneLine::isControl(text.at(i))) {
            line += text.at(i);
            continue;
        }
        line += QLatin1Char(' ');
        while (i + 1 < text.size() && OneLine::isControl(text.at(i + 1)))
            ++i;
    }
    return line;
}

} // namespace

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

void EncodableTextGuard::edited(const QString &edit)
{
    // Some programs copy "à" as "a" and a combining accent: composed, it fits the code page.
    const bool compose = !Cp1252::firstUnencodable(edit).isEmpty();
    const auto clean = [compose](const QString &text) {
        return joinedLines(compose ? text.normalized(QString::NormalizationForm_C) : text);
    };
    const QString line = clean(edit);
    const QString character = Cp1252::firstUnencodable(line);
    if (!character.isEmpty()) {
        const int cursor = m_acceptedCursor;
        m_box->setText(m_accepted);
        m_box->setCursorPosition(cursor);
        m_report(character);
        return;
    }
    if (line != edit) {
        const int cursor = int(clean(edit.left(m_box->cursorPosition())).size());
        m_box->setText(line);
        m_box->setCursorPosition(cursor);
    }
}

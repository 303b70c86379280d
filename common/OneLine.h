#pragma once

#include <QChar>
#include <QString>

// A field is one line of text. A line break, tab or other control character that reaches one (a
// record written by another program, text pasted from several lines) is shown as a blank: in a
// box, in the list and on the envelope alike.
namespace OneLine {

inline bool isControl(QChar character)
{
    const char16_t code = character.unicode();
    return code < 0x20 || code == 0x7F || code == QChar::LineSeparator
        || code == QChar::ParagraphSeparator;
}

// Each control character as a blank.
inline QString withBlanks(QString text)
{
    for (QChar &character : text) {
        if (isControl(character))
            character = QLatin1Char(' ');
    }
    return text;
}

} // namespace OneLine

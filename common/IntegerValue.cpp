/*
 * Parses a signed 32-bit integer in one pass from left to right: blanks, sign, optional
 * hexadecimal prefix, then digits to the end of the text. The two public functions differ only in
 * whether the prefix is recognised.
 */
#include "IntegerValue.h"

#include <QString>

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    // 99 is above both bases, so a character that is no digit fails the same test as "A" does in
    // base 10.
    int value = 99;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    return value < base ? value : -1;
}

enum class Bases { DecimalOnly, DecimalOrHexadecimal };

std::optional<qint32> parseInteger(QStringView text, Bases bases)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const bool hexadecimal = bases == Bases::DecimalOrHexadecimal;
    int base = 10;
    if (hexadecimal && text.mid(i).startsWith(QLatin1Char('$'))) {
        base = 16;
        i += 1;
    } else if (hexadecimal && text.mid(i).startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        i += 2;
    }
    // Catches a text with no digits at all: empty, "-" or "$".
    if (i == text.size())
        return std::nullopt;

    // The magnitude may reach 2^31 only for a negative number.
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        // Checked after every digit, the magnitude is at most 2^31 before the next step, so 64
        // bits cannot overflow however long the text.
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<qint32>(negative ? -magnitude : magnitude);
}

} // namespace

std::optional<qint32> integerValue(QStringView text)
{
    return parseInteger(text, Bases::DecimalOrHexadecimal);
}

std::optional<qint32> decimalIntegerValue(QStringView text)
{
    return parseInteger(text, Bases::DecimalOnly);
}

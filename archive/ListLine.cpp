#include "ListLine.h"

#include "common/Cp1252.h"
#include "common/OneLine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

// The separators before each field on a list line; the line starts with RecordNumber.
struct LinePart
{
    Field field;
    const char *separatorBefore;
};

constexpr LinePart kLineParts[] = {
    {Field::RecordNumber, ""}, {Field::INTEST1, " "},  {Field::INTEST2, "  "},
    {Field::VIADEST, "  "},    {Field::CAPDEST, "  "}, {Field::CITTADEST, " "},
    {Field::PROV, "  "},       {Field::MITT1, " "},    {Field::MITT2, " "},
    {Field::VIA, " "},         {Field::CAP, "  "},     {Field::LOCAL, "  "},
};

// The longest list line: every field full, with its separator.
constexpr qsizetype kLongestLine = [] {
    qsizetype length = 0;
    for (const LinePart &part : kLineParts)
        length += std::char_traits<char>::length(part.separatorBefore) + capacityOf(part.field);
    return length;
}();

// The first bytes of a record's list line, up to size of them, as stored in the code page: the
// whole line when size is kLongestLine.
qsizetype lineStart(const char *record, char *out, qsizetype size)
{
    qsizetype length = 0;
    const auto add = [&](QByteArrayView bytes) {
        const qsizetype taken = std::min(bytes.size(), size - length);
        std::copy_n(bytes.data(), taken, out + length);
        length += taken;
    };
    for (const LinePart &part : kLineParts) {
        add(QByteArrayView(part.separatorBefore));
        add(AddressRecord::storedBytes(record, part.field));
        if (length == size)
            break;
    }
    return length;
}

using ByteTable = ListLine::StartMatcher::ByteTable;

// Each code-page byte as the list shows it: a control character as a blank, and, for a search
// that ignores case, a letter in lower case where the code page has that letter.
ByteTable shownBytes(Qt::CaseSensitivity sensitivity)
{
    ByteTable shown {};
    for (int byte = 0; byte < 256; ++byte) {
        QChar character = Cp1252::decodeByte(uchar(byte));
        if (OneLine::isControl(character))
            character = QLatin1Char(' ');
        else if (sensitivity == Qt::CaseInsensitive)
            character = character.toLower();
        const auto encoded = Cp1252::encodeChar(character);
        shown[std::size_t(byte)] = encoded ? *encoded : uchar(byte);
    }
    return shown;
}

const ByteTable &shownBytesTable(Qt::CaseSensitivity sensitivity)
{
    static const ByteTable caseKept = shownBytes(Qt::CaseSensitive);
    static const ByteTable caseIgnored = shownBytes(Qt::CaseInsensitive);
    return sensitivity == Qt::CaseInsensitive ? caseIgnored : caseKept;
}

void translate(char *bytes, qsizetype size, const ByteTable &table)
{
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(table[uchar(bytes[i])]);
}

} // namespace

QString ListLine::of(const AddressRecord &record)
{
    std::array<char, kLongestLine> line;
    return Cp1252::decode(line.data(), lineStart(record.data(), line.data(), kLongestLine));
}

ListLine::StartMatcher::StartMatcher(QByteArray text, Qt::CaseSensitivity sensitivity)
    : m_text(std::move(text)), m_shown(&shownBytesTable(sensitivity))
{
    translate(m_text.data(), m_text.size(), *m_shown);
}

bool ListLine::StartMatcher::matches(const char *record) const
{
    const qsizetype size = m_text.size();
    if (size > kLongestLine)
        return false;
    std::array<char, kLongestLine> line;
    if (lineStart(record, line.data(), size) < size)
        return false;
    translate(line.data(), size, *m_shown);
    return std::equal(line.begin(), line.begin() + size, m_text.constBegin());
}

namespace {

// A letter's base letter in lower case where the code page holds it; a control character as a
// blank, as the list shows it.
ByteTable foldedBytes()
{
    ByteTable folded {};
    for (int byte = 0; byte < 256; ++byte) {
        QChar character = Cp1252::decodeByte(uchar(byte));
        if (OneLine::isControl(character)) {
            folded[std::size_t(byte)] = ' ';
            continue;
        }
        const QString base = QString(character).normalized(QString::NormalizationForm_D);
        const QChar lower = (base.isEmpty() ? character : base.front()).toLower();
        const auto encoded = Cp1252::encodeChar(lower);
        folded[std::size_t(byte)] = encoded ? *encoded : uchar(byte);
    }
    return folded;
}

const ByteTable &foldedTable()
{
    static const ByteTable folded = foldedBytes();
    return folded;
}

} // namespace

unsigned char ListLine::ContainsMatcher::folded(unsigned char byte)
{
    return foldedTable()[byte];
}

ListLine::ContainsMatcher::ContainsMatcher(const QString &text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const auto bytes = Cp1252::encode(composed);
    m_possible = bytes.has_value() && bytes->size() <= kLongestLine;
    if (!m_possible)
        return;
    m_text = *bytes;
    translate(m_text.data(), m_text.size(), foldedTable());
}

bool ListLine::ContainsMatcher::matches(const char *record) const
{
    if (!m_possible)
        return false;
    std::array<char, kLongestLine> line;
    const qsizetype length = lineStart(record, line.data(), kLongestLine);
    translate(line.data(), length, foldedTable());
    return ::memmem(line.data(), std::size_t(length), m_text.constData(),
                    std::size_t(m_text.size()))
        != nullptr;
}

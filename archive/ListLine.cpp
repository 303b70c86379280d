#include "ListLine.h"

#include "common/Cp1252.h"
#include "common/OneLine.h"

#include <QByteArrayList>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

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
        length += qsizetype(std::char_traits<char>::length(part.separatorBefore))
            + capacityOf(part.field);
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

namespace {

// The parts of a list line as the search reads them from a raw record: where a field's bytes
// are, and how many blanks go before them.
struct FoldedPart
{
    int offset; // of the length byte
    int capacity;
    int blanksBefore;
};

constexpr std::array<FoldedPart, std::size(kLineParts)> kFoldedParts = [] {
    std::array<FoldedPart, std::size(kLineParts)> parts {};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const FieldLayout layout = layoutOf(kLineParts[i].field);
        parts[i] = {layout.offset, layout.capacity,
                    int(std::char_traits<char>::length(kLineParts[i].separatorBefore))};
    }
    return parts;
}();

// The list line of a raw record, folded as the search compares it, into out; returns its length.
qsizetype foldedLine(const char *record, const ByteTable &folded, char *out)
{
    qsizetype length = 0;
    for (const FoldedPart &part : kFoldedParts) {
        for (int i = 0; i < part.blanksBefore; ++i)
            out[length++] = ' '; // the separators are blanks only
        const int stored = std::min(int(uchar(record[part.offset])), part.capacity);
        const char *bytes = record + part.offset + 1;
        for (int i = 0; i < stored; ++i)
            out[length++] = char(folded[uchar(bytes[i])]);
    }
    return length;
}

// The quick first look at a record: its bytes as they lie (the mark, the length bytes and the
// bytes past each length included) with an ASCII letter in lower case, a control character as a
// blank and every byte above ASCII as kAnyHigh. A line holds only bytes of its record and blanks,
// so a record whose look lacks the text, a letter that an accented one folds to matching kAnyHigh
// too, cannot match.
constexpr unsigned char kAnyHigh = 0x80;

inline unsigned char quickLookByte(unsigned char c)
{
    const unsigned char fromA = c - 'A';
    const unsigned char lower = fromA < 26 ? c | 0x20 : c;
    const unsigned char blank = lower < 0x20 || lower == 0x7f ? ' ' : lower;
    return c >= kAnyHigh ? kAnyHigh : blank;
}

// Every byte of a line comes from the record's bytes after its mark.
constexpr int kLineFrom = kRecordLayout[std::size_t(Field::RecordNumber)].offset;

// Where a byte of the look, an ASCII character other than a blank, next stands in raw bytes:
// only that byte and, for a letter, its capital look like it. Looking for both with memchr
// spares folding the bytes between.
class LookFinder
{
public:
    LookFinder(const char *begin, const char *end, unsigned char wanted)
        : m_end(end), m_lower(wanted), m_upper(wanted >= 'a' && wanted <= 'z' ? wanted - 32 : 0)
    {
        m_lowerAt = find(begin, m_lower);
        m_upperAt = m_upper ? find(begin, m_upper) : nullptr;
    }

    // The first place at or after from; nullptr when there is none before the end.
    const char *next(const char *from)
    {
        if (m_lowerAt && m_lowerAt < from)
            m_lowerAt = find(from, m_lower);
        if (m_upperAt && m_upperAt < from)
            m_upperAt = find(from, m_upper);
        if (!m_lowerAt || !m_upperAt)
            return m_lowerAt ? m_lowerAt : m_upperAt;
        return std::min(m_lowerAt, m_upperAt);
    }

private:
    const char *find(const char *from, unsigned char byte) const
    {
        return from < m_end
            ? static_cast<const char *>(std::memchr(from, byte, std::size_t(m_end - from)))
            : nullptr;
    }

    const char *m_end;
    unsigned char m_lower;
    unsigned char m_upper;
    const char *m_lowerAt;
    const char *m_upperAt;
};

// How often a letter stands in Italian addresses, rarest last; a digit is in every line.
int rarity(unsigned char folded)
{
    static const char kCommonFirst[] = "eaionlrtscdpumvghfbqzkjwxy";
    if (folded >= '0' && folded <= '9')
        return -1;
    const char *at = std::strchr(kCommonFirst, folded);
    return folded != 0 && at ? int(at - kCommonFirst) : int(sizeof kCommonFirst);
}

} // namespace

ListLine::ContainsMatcher::ContainsMatcher(const QString &text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const auto bytes = Cp1252::encode(composed);
    m_possible = bytes.has_value() && bytes->size() <= kLongestLine;
    if (!m_possible)
        return;
    m_text = *bytes;
    translate(m_text.data(), m_text.size(), foldedTable());
    // The longest run without a blank: a line's blanks may be the separators, which the record
    // lacks, but each run lies inside one field.
    for (const QByteArray &run : m_text.split(' ')) {
        if (run.size() > m_run.size())
            m_run = run;
    }
    m_runOrAnyHigh.fill(0, m_run.size());
    for (qsizetype i = 0; i < m_run.size(); ++i) {
        const auto wanted = uchar(m_run[i]);
        for (int byte = 0x80; byte < 256; ++byte)
            m_runOrAnyHigh[i]
                = char(m_runOrAnyHigh[i] || foldedTable()[std::size_t(byte)] == wanted);
        if (wanted >= kAnyHigh)
            m_run[i] = char(kAnyHigh);
        // The anchor, looked for first, is the rarest letter no accented one folds to.
        if (!m_runOrAnyHigh[i] && (m_anchor < 0 || rarity(wanted) > rarity(uchar(m_run[m_anchor]))))
            m_anchor = int(i);
    }
}

bool ListLine::ContainsMatcher::findsOnlyWhatIsFoundBy(const ContainsMatcher &other) const
{
    return !m_possible || (other.m_possible && m_text.contains(other.m_text));
}

namespace {

// Whether the bytes from start to end of a record lie inside the stored text of one field of the
// line.
bool insideStoredText(const char *record, int start, int end)
{
    for (const FoldedPart &part : kFoldedParts) {
        const int first = part.offset + 1;
        if (start >= first && start < first + part.capacity)
            return end <= first + std::min(int(uchar(record[part.offset])), part.capacity);
    }
    return false;
}

} // namespace

bool ListLine::ContainsMatcher::runAt(const char *record, int anchorAt, bool &accented) const
{
    const int length = int(m_run.size());
    const int start = anchorAt - m_anchor;
    if (start < kLineFrom || start + length > AddressRecord::kSize)
        return false;
    const auto *run = reinterpret_cast<const unsigned char *>(m_run.constData());
    accented = false;
    for (int i = 0; i < length; ++i) {
        const unsigned char seen = quickLookByte(uchar(record[start + i]));
        if (seen == run[i])
            continue;
        if (!m_runOrAnyHigh[i] || seen != kAnyHigh)
            return false;
        accented = true;
    }
    return true;
}

ListLine::ContainsMatcher::Look ListLine::ContainsMatcher::lookAtRun(const char *record, int start,
                                                                     bool accented) const
{
    // ASCII alone, inside one field's text, and the whole text: the line holds it.
    const int length = int(m_run.size());
    if (!accented && m_run.size() == m_text.size()
        && insideStoredText(record, start, start + length))
        return Look::Holds;
    return Look::MayHold;
}

ListLine::ContainsMatcher::Look ListLine::ContainsMatcher::quickLook(const char *record) const
{
    const int last = AddressRecord::kSize - int(m_run.size()) + m_anchor;
    if (last < kLineFrom + m_anchor)
        return Look::Lacks;
    LookFinder anchors(record + kLineFrom + m_anchor, record + last + 1, uchar(m_run[m_anchor]));
    Look seen = Look::Lacks;
    for (const char *at = anchors.next(record); at; at = anchors.next(at + 1)) {
        const int offset = int(at - record);
        bool accented = false;
        if (!runAt(record, offset, accented))
            continue;
        if (lookAtRun(record, offset - m_anchor, accented) == Look::Holds)
            return Look::Holds;
        seen = Look::MayHold;
    }
    return seen;
}

bool ListLine::ContainsMatcher::matchesLine(const char *record) const
{
    std::array<char, kLongestLine> line;
    const qsizetype length = foldedLine(record, foldedTable(), line.data());
    return std::string_view(line.data(), std::size_t(length))
               .find(std::string_view(m_text.constData(), std::size_t(m_text.size())))
        != std::string_view::npos;
}

bool ListLine::ContainsMatcher::matches(const char *record) const
{
    if (!m_possible)
        return false;
    if (m_anchor >= 0) {
        const Look look = quickLook(record);
        if (look != Look::MayHold)
            return look == Look::Holds;
    }
    return matchesLine(record);
}

void ListLine::ContainsMatcher::appendLiveMatches(const char *records, qint64 count, qint64 first,
                                                  std::vector<quint32> &found) const
{
    if (!m_possible)
        return;
    if (m_anchor < 0) {
        for (qint64 i = 0; i < count; ++i) {
            const char *record = records + i * AddressRecord::kSize;
            if (!AddressRecord::isDeletedMark(record) && matchesLine(record))
                found.push_back(quint32(first + i));
        }
        return;
    }
    // The anchor is looked for over the bytes of all the records at once; where it stands, the
    // run is compared inside that record only, and the record then decided as matches() would.
    LookFinder anchors(records, records + count * AddressRecord::kSize, uchar(m_run[m_anchor]));
    for (const char *at = anchors.next(records); at;) {
        const qint64 index = (at - records) / AddressRecord::kSize;
        const char *const record = records + index * AddressRecord::kSize;
        const int offset = int(at - record);
        bool accented = false;
        if (!runAt(record, offset, accented)) {
            at = anchors.next(at + 1);
            continue;
        }
        // The first place the run stands decides the record: either it holds the text there,
        // or its whole line says.
        if (!AddressRecord::isDeletedMark(record)
            && (lookAtRun(record, offset - m_anchor, accented) == Look::Holds
                || matchesLine(record)))
            found.push_back(quint32(first + index));
        at = anchors.next(record + AddressRecord::kSize);
    }
}

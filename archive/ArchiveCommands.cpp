#include "ArchiveCommands.h"

#include "ParallelPass.h"

#include "common/Cp1252.h"
#include "common/Errors.h"
#include "common/IntegerValue.h"

#include <algorithm>
#include <array>

namespace {

// The separators that follow each field on a list line; the line starts with RecordNumber.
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

// The first bytes of a record's list line, up to size of them, as stored in the code page.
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

// Each code-page byte with its letter in lower case, where the code page has that letter.
const std::array<unsigned char, 256> &lowerCaseBytes()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> lower {};
        for (int byte = 0; byte < 256; ++byte) {
            const auto folded = Cp1252::encodeChar(Cp1252::decodeByte(uchar(byte)).toLower());
            lower[std::size_t(byte)] = folded ? *folded : uchar(byte);
        }
        return lower;
    }();
    return table;
}

// The longest list line: every field full, with its separator.
constexpr qsizetype kLongestLine = [] {
    qsizetype length = 0;
    for (const LinePart &part : kLineParts)
        length += std::char_traits<char>::length(part.separatorBefore) + capacityOf(part.field);
    return length;
}();

// Compares the start of list lines with a text, on the records' bytes, so that a search over
// the whole file decodes nothing. Several threads may use one matcher.
class LineStartMatcher
{
public:
    LineStartMatcher(QByteArray text, Qt::CaseSensitivity sensitivity)
        : m_text(std::move(text)), m_foldCase(sensitivity == Qt::CaseInsensitive)
    {
        if (m_foldCase)
            fold(m_text.data(), m_text.size());
    }

    bool matches(const char *record) const
    {
        const qsizetype size = m_text.size();
        if (size > kLongestLine)
            return false;
        std::array<char, kLongestLine> line;
        if (lineStart(record, line.data(), size) < size)
            return false;
        if (m_foldCase)
            fold(line.data(), size);
        return std::equal(line.begin(), line.begin() + size, m_text.constBegin());
    }

private:
    static void fold(char *bytes, qsizetype size)
    {
        const auto &lower = lowerCaseBytes();
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(lower[uchar(bytes[i])]);
    }

    QByteArray m_text;
    bool m_foldCase = true;
};

// The first rows of one part of a pass whose line starts with the text: the first at or after
// the record the search starts from, and the first of all for a search that goes round.
struct FirstLineMatches
{
    qint64 fromStart = -1;
    qint64 first = -1;
};

// The last record of one part of a pass that carries the identifier looked for.
struct LastMatch
{
    qint64 index = -1;
};

// The live records one part of a pass has found, bit k for record first + k.
struct LivePart
{
    qint64 first = -1;
    qint64 count = 0;
    std::vector<quint64> bits;

    void add(qint64 chunkFirst, const char *chunk, qint64 chunkCount)
    {
        if (first < 0)
            first = chunkFirst;
        const qint64 offset = chunkFirst - first;
        count = offset + chunkCount;
        bits.resize(std::size_t((count + 63) / 64), 0);
        for (qint64 i = 0; i < chunkCount; ++i) {
            const quint64 live = !AddressRecord::isDeletedMark(chunk + i * AddressRecord::kSize);
            const qint64 k = offset + i;
            bits[std::size_t(k / 64)] |= live << (k % 64);
        }
    }
};

} // namespace

qint64 ArchiveCommands::save(const AddressFields &boxes)
{
    m_buffer.setText(Field::DeletedMark, QStringLiteral(" "));
    m_buffer.setAddressFields(boxes);
    return m_archive.append(m_buffer);
}

void ArchiveCommands::collectLiveRecords(LiveRecords &live) const
{
    ParallelPass::run<LivePart>(
        m_archive,
        [](LivePart &part, qint64 first, const char *records, qint64 count) {
            part.add(first, records, count);
        },
        [&live](LivePart &&part) {
            if (part.first >= 0)
                live.append(part.first, part.bits, part.count);
        });
}

LiveRecords ArchiveCommands::liveRecords() const
{
    LiveRecords live;
    collectLiveRecords(live);
    return live;
}

std::vector<qint64> ArchiveCommands::liveIndices() const
{
    return liveRecords().indices();
}

std::optional<qint64> ArchiveCommands::findLineStartingWith(const QString &text,
                                                            const LiveRecords &rows, qint64 from,
                                                            bool wrap,
                                                            Qt::CaseSensitivity sensitivity) const
{
    const auto wanted = Cp1252::encode(text); // a character the file cannot hold matches nothing
    if (!wanted || wanted->isEmpty())
        return std::nullopt;
    const LineStartMatcher matcher(*wanted, sensitivity);
    FirstLineMatches found;
    ParallelPass::run<FirstLineMatches>(
        m_archive,
        [&](FirstLineMatches &part, qint64 first, const char *records, qint64 count) {
            for (qint64 i = 0; i < count && part.fromStart < 0; ++i) {
                // Records appended since the rows were listed are not rows yet.
                const qint64 index = first + i;
                if (!rows.contains(index) || !matcher.matches(records + i * AddressRecord::kSize))
                    continue;
                if (part.first < 0)
                    part.first = index;
                if (index >= from)
                    part.fromStart = index;
            }
        },
        [&found](FirstLineMatches part) {
            if (found.fromStart < 0)
                found.fromStart = part.fromStart;
            if (found.first < 0)
                found.first = part.first;
        });
    if (found.fromStart >= 0)
        return found.fromStart;
    if (wrap && found.first >= 0)
        return found.first;
    return std::nullopt;
}

QString ArchiveCommands::listLine(qint64 index) const
{
    AddressRecord record;
    m_archive.readAt(index, record);
    return listLine(record);
}

QString ArchiveCommands::listLine(const AddressRecord &record)
{
    QString line;
    line.reserve(400);
    for (const LinePart &part : kLineParts) {
        line += QLatin1String(part.separatorBefore);
        line += record.text(part.field);
    }
    return line;
}

QString ArchiveCommands::pickedIdentifier(const QString &line)
{
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    return space < 0 ? QString() : line.left(space);
}

std::optional<AddressFields> ArchiveCommands::findByIdentifier(const QString &identifier)
{
    // An identifier the code page cannot hold matches no stored RecordNumber.
    const auto wanted = Cp1252::encode(identifier);
    if (!wanted)
        return std::nullopt;
    qint64 lastMatch = -1;
    ParallelPass::run<LastMatch>(
        m_archive,
        [&wanted](LastMatch &part, qint64 first, const char *records, qint64 count) {
            for (qint64 i = 0; i < count; ++i) {
                if (AddressRecord::hasRecordNumber(records + i * AddressRecord::kSize, *wanted))
                    part.index = first + i;
            }
        },
        [&lastMatch](LastMatch part) {
            if (part.index >= 0)
                lastMatch = part.index;
        });
    if (lastMatch < 0)
        return std::nullopt;
    m_archive.readAt(lastMatch, m_buffer);
    return m_buffer.addressFields();
}

qint64 ArchiveCommands::indexOf(const QString &identifier) const
{
    const auto index = integerValue(identifier);
    if (!index)
        throw ConversionError(ConversionError::Source::RecordIdentifier, identifier);
    return *index;
}

bool ArchiveCommands::modify(const QString &identifier, const AddressFields &boxes)
{
    const qint64 index = indexOf(identifier);
    m_archive.readAt(index, m_buffer);
    if (m_buffer.text(Field::RecordNumber) != identifier)
        return false;
    m_buffer.setAddressFields(boxes);
    m_archive.writeAt(index, m_buffer);
    return true;
}

bool ArchiveCommands::markDeleted(const QString &identifier)
{
    const qint64 index = indexOf(identifier);
    m_archive.readAt(index, m_buffer);
    if (m_buffer.text(Field::RecordNumber) != identifier)
        return false;
    m_buffer.markDeleted();
    m_archive.writeAt(index, m_buffer);
    return true;
}

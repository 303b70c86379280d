#include "ArchiveCommands.h"

#include "ListLine.h"
#include "ParallelPass.h"

#include "common/Cp1252.h"
#include "common/Errors.h"
#include "common/IntegerValue.h"

#include <limits>

namespace {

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

// The live records one part of a pass has found, bit k for record first + k, as
// LiveRecords::append takes them.
struct LivePart
{
    static constexpr qint64 kBitsPerWord = std::numeric_limits<quint64>::digits;

    qint64 first = -1;
    qint64 count = 0;
    std::vector<quint64> bits;

    void add(qint64 chunkFirst, const char *chunk, qint64 chunkCount)
    {
        if (first < 0)
            first = chunkFirst;
        const qint64 offset = chunkFirst - first;
        count = offset + chunkCount;
        bits.resize(std::size_t((count + kBitsPerWord - 1) / kBitsPerWord), 0);
        for (qint64 i = 0; i < chunkCount; ++i) {
            const quint64 live = !AddressRecord::isDeletedMark(chunk + i * AddressRecord::kSize);
            const qint64 k = offset + i;
            bits[std::size_t(k / kBitsPerWord)] |= live << (k % kBitsPerWord);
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

void ArchiveCommands::collectLiveRecords(LiveRecords &live, const std::atomic<bool> *stop) const
{
    ParallelPass::run<LivePart>(
        m_archive,
        [stop](LivePart &part, qint64 first, const char *records, qint64 count) {
            if (stop && stop->load(std::memory_order_relaxed))
                throw PassStopped();
            part.add(first, records, count);
        },
        [&live](LivePart &&part) {
            if (part.first >= 0)
                live.append(part.first, part.bits, part.count);
        });
}

LiveRecords ArchiveCommands::liveRecords(const std::atomic<bool> *stop) const
{
    LiveRecords live;
    collectLiveRecords(live, stop);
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
    const ListLine::StartMatcher matcher(*wanted, sensitivity);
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
    return ListLine::of(record);
}

QString ArchiveCommands::pickedIdentifier(const QString &line)
{
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    return space < 0 ? QString() : line.left(space);
}

std::optional<AddressFields> ArchiveCommands::findByIdentifier(const QString &identifier)
{
    // An identifier the code page cannot hold matches no stored RecordNumber.
    m_picked.reset();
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
    m_picked = PickedRecord {identifier, lastMatch};
    return m_buffer.addressFields();
}

qint64 ArchiveCommands::indexOf(const QString &identifier) const
{
    // A RecordNumber is written in decimal: "$1F" or "0x1F" is the number of no record.
    const auto index = decimalIntegerValue(identifier);
    if (!index)
        throw ConversionError(ConversionError::Source::RecordIdentifier, identifier);
    return *index;
}

qint64 ArchiveCommands::readPickedRecord(const QString &identifier)
{
    // The line reads from the file as it is now: another number means another record.
    if (m_picked && m_picked->identifier != identifier)
        throw PickError(PickError::Kind::RecordChanged, identifier);
    const qint64 number = indexOf(identifier);
    const qint64 count = m_archive.count();
    // Listing it again brings the same line back: the user is told so, not sent to MOSTRA.
    if (number < 0 || number >= count)
        throw PickError(PickError::Kind::NumberNamesNoRecord, identifier);
    // No record carried the number when the line was picked, or none is where it was.
    if (!m_picked || m_picked->index >= count)
        throw PickError(PickError::Kind::RecordChanged, identifier);
    m_archive.readAt(m_picked->index, m_buffer);
    if (m_buffer.text(Field::RecordNumber) != identifier)
        throw PickError(PickError::Kind::RecordChanged, identifier);
    return m_picked->index;
}

void ArchiveCommands::modify(const QString &identifier, const AddressFields &boxes)
{
    const qint64 index = readPickedRecord(identifier);
    m_buffer.setAddressFields(boxes);
    m_archive.writeAt(index, m_buffer);
}

void ArchiveCommands::markDeleted(const QString &identifier)
{
    m_archive.markDeleted(readPickedRecord(identifier), m_buffer);
}

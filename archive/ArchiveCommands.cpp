#include "ArchiveCommands.h"

#include "ListLine.h"

#include "common/Cp1252.h"
#include "common/Errors.h"
#include "common/IntegerValue.h"

#include <algorithm>

qint64 ArchiveCommands::save(const AddressFields &boxes)
{
    m_buffer.setText(Field::DeletedMark, QStringLiteral(" "));
    m_buffer.setAddressFields(boxes);
    return m_archive.append(m_buffer);
}

void ArchiveCommands::collectLiveRecords(RecordIndices &live) const
{
    live.reserve(live.size() + std::size_t(m_archive.count()));
    m_archive.scanChunks([&live](qint64 first, const char *records, qint64 count) {
        for (qint64 i = 0; i < count; ++i) {
            if (!AddressRecord::isDeletedMark(records + i * AddressRecord::kSize))
                live.push_back(quint32(first + i));
        }
        return true;
    });
}

namespace {

// The first of rows[from] to rows[end - 1] whose record's line the matcher accepts, read in one
// pass from the first of those records on; -1 when none does.
qint64 firstMatchingRow(const AddressArchive &archive, const ListLine::StartMatcher &matcher,
                        const RecordIndices &rows, qint64 from, qint64 end)
{
    qint64 row = from;
    qint64 found = -1;
    if (from >= end)
        return found;
    archive.scanChunks(
        [&](qint64 first, const char *records, qint64 count) {
            // Records appended since the rows were listed are not rows yet.
            for (; row < end && rows[std::size_t(row)] < first + count; ++row) {
                const char *record
                    = records + (rows[std::size_t(row)] - first) * AddressRecord::kSize;
                if (matcher.matches(record)) {
                    found = row;
                    return false;
                }
            }
            return row < end;
        },
        rows[std::size_t(from)]);
    return found;
}

} // namespace

std::optional<qint64> ArchiveCommands::findLineStartingWith(const QString &text,
                                                            const RecordIndices &rows,
                                                            qint64 fromRow, bool wrap,
                                                            Qt::CaseSensitivity sensitivity) const
{
    const auto wanted = Cp1252::encode(text); // a character the file cannot hold matches nothing
    if (!wanted || wanted->isEmpty())
        return std::nullopt;
    const ListLine::StartMatcher matcher(*wanted, sensitivity);
    const qint64 rowCount = qint64(rows.size());
    fromRow = std::clamp<qint64>(fromRow, 0, rowCount);
    qint64 found = firstMatchingRow(m_archive, matcher, rows, fromRow, rowCount);
    if (found < 0 && wrap)
        found = firstMatchingRow(m_archive, matcher, rows, 0, fromRow);
    if (found < 0)
        return std::nullopt;
    return found;
}

AddressRecord ArchiveCommands::recordAt(qint64 index) const
{
    AddressRecord record;
    m_archive.readAt(index, record);
    return record;
}

QString ArchiveCommands::listLine(qint64 index) const
{
    return listLine(recordAt(index));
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
    m_picked.reset(); // a pick that finds nothing leaves MODIFICA and CANCELLA nothing to act on
    // An identifier the code page cannot hold matches no stored RecordNumber.
    const auto wanted = Cp1252::encode(identifier);
    if (!wanted)
        return std::nullopt;
    qint64 lastMatch = -1;
    m_archive.scanChunks([&wanted, &lastMatch](qint64 first, const char *records, qint64 count) {
        for (qint64 i = 0; i < count; ++i) {
            if (AddressRecord::hasRecordNumber(records + i * AddressRecord::kSize, *wanted))
                lastMatch = first + i;
        }
        return true;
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

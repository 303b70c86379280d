#include "ArchiveCommands.h"

#include "ParallelPass.h"

#include "common/Cp1252.h"
#include "common/Errors.h"
#include "common/IntegerValue.h"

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

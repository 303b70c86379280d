#pragma once

#include "archive/ArchiveCommands.h"

#include <QByteArray>

#include <numeric>

// What MOSTRA lists: the live records of the archive, in index order.
inline RecordIndices liveRecordsOf(const ArchiveCommands &commands)
{
    RecordIndices live;
    commands.collectLiveRecords(live);
    return live;
}

// Every record's index below end: what MOSTRA lists of an archive with no deleted record.
inline RecordIndices upTo(qint64 end)
{
    RecordIndices indices(std::size_t(end), 0);
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

// The bytes of the record at this index of an archive file's bytes.
inline QByteArray recordAt(const QByteArray &archiveBytes, qint64 index)
{
    return archiveBytes.mid(index * AddressRecord::kSize, AddressRecord::kSize);
}

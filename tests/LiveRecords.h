#pragma once

#include "archive/ArchiveCommands.h"

// What MOSTRA lists: the live records of the archive, in index order.
inline RecordIndices liveRecordsOf(const ArchiveCommands &commands)
{
    RecordIndices live;
    commands.collectLiveRecords(live);
    return live;
}

#pragma once

#include "AddressArchive.h"
#include "ArchiveCommands.h"

#include <QString>

// The search box over the archive list: the live records whose line, as the list shows it,
// contains the text, ignoring case and accents, in index order. One sequential pass over the
// file on the calling thread, as MOSTRA reads it.
RecordIndices liveRecordsContaining(const AddressArchive &archive, const QString &text);

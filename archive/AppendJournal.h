#pragma once

#include <QByteArray>

#include <optional>

// The note that an append of many records (an import) is under way: a small file beside the
// archive, named after it, that holds the archive's length before the append. It is on the disk
// before the append's first byte and goes once the append is synced, so a note that is still there
// means an append that never ended: the archive is cut back to that length. Written whole or not
// at all, so a note is never torn.
namespace AppendJournal {

// The note's name for the archive of this native absolute name.
QByteArray pathFor(const QByteArray &archive);

// Notes the length, synced with its folder. Returns 0, or the errno that stopped it.
int note(const QByteArray &journal, qint64 length);
// The length a note holds; nothing when there is no note. A note that cannot be read as one
// counts as none.
std::optional<qint64> unfinished(const QByteArray &journal);
// Removes the note, synced with its folder. Returns 0, or the errno that stopped it.
int remove(const QByteArray &journal);

} // namespace AppendJournal

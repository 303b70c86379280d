#pragma once

#include "AddressArchive.h"
#include "ArchiveCommands.h"
#include "ListLine.h"

#include <QString>

#include <chrono>
#include <optional>

// The search box over the archive list: the live records whose line, as the list shows it,
// contains the text, ignoring case and accents, in index order. One sequential pass over the
// file on the calling thread, as MOSTRA reads it.
RecordIndices liveRecordsContaining(const AddressArchive &archive, const QString &text);

// The same search as a pass done a slice at a time, so that the window answers the keyboard
// between slices. When the new text holds the one before (a letter typed at its end, say), only
// the records that held the old text are looked at again, with the records the old pass had not
// reached yet; any other text starts from the first record.
class ListSearch
{
public:
    explicit ListSearch(const AddressArchive &archive) : m_archive(archive) { }

    void start(const QString &text);
    // Goes on with the pass for about budget (at least one read); true once it has ended.
    bool advance(std::chrono::milliseconds budget);
    // What the pass has found so far; all of it once advance() has returned true.
    const RecordIndices &found() const { return m_found; }
    // The file was written: what the last pass found no longer holds, and the next start looks
    // at every record.
    void forget();

private:
    bool matches(const char *record) const;

    const AddressArchive &m_archive;
    std::optional<ListLine::ContainsMatcher> m_matcher;
    // Records below m_nextRecord that held the last text and have yet to be looked at again.
    RecordIndices m_candidates;
    std::size_t m_nextCandidate = 0;
    // From here to the end of the file, every record is looked at.
    qint64 m_nextRecord = 0;
    RecordIndices m_found;
    bool m_done = true;
};

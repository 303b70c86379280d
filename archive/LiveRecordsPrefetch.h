#pragma once

#include "AddressArchive.h"
#include "LiveRecords.h"

#include <QString>

#include <atomic>
#include <optional>
#include <thread>

// The live records of the archive, read on a thread of their own while the program starts, so
// that the window's first fill of the list finds them read: a million records take about ten
// milliseconds, which the window spends building itself. They are handed over only while the
// archive is still the file that was read and nothing has written to it since; otherwise the
// fill reads the file itself, as it does without them.
class LiveRecordsPrefetch
{
public:
    // A file written in the last three seconds is not read ahead: a write after the read could
    // leave it the same time of writing, and the change would go unseen. File systems keep that
    // time to a tick of their clock, a few milliseconds here, two seconds on a FAT stick.
    static constexpr qint64 kQuietNs = 3000000000;

    // Starts reading the archive at path, if it exists, holds a record and has been quiet for
    // kQuietNs; does nothing otherwise.
    explicit LiveRecordsPrefetch(const QString &path);
    ~LiveRecordsPrefetch();
    LiveRecordsPrefetch(const LiveRecordsPrefetch &) = delete;
    LiveRecordsPrefetch &operator=(const LiveRecordsPrefetch &) = delete;

    // Waits for the read to end.
    void wait();
    // Stops the read at its next chunk, waits for it and lets go of the file and of the records
    // read, for a window that has no archive to show them in: the file must not stay open behind
    // its back, and on a slow disk the rest of a large file is not worth waiting for.
    void discard();
    // The records read, handed over once, if archive is open on the file read and its version is
    // the one the read began with. Waits for the read to end.
    std::optional<LiveRecords> take(const AddressArchive &archive);

private:
    void read();

    AddressArchive m_file;
    FileVersion m_readVersion;
    std::optional<LiveRecords> m_live; // written by the reader, read once it has ended
    std::atomic<bool> m_stop {false};
    std::thread m_reader;
};

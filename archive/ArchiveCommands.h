#pragma once

#include "AddressArchive.h"
#include "AddressRecord.h"
#include "LiveRecords.h"

#include <QString>

#include <atomic>
#include <exception>
#include <optional>
#include <vector>

// Raised by a pass over the archive that was asked to stop before it had read the whole file.
struct PassStopped : std::exception
{
    const char *what() const noexcept override { return "pass stopped"; }
};

// What the archive buttons do to the file, without the window: the window hands in the box
// texts and shows what comes back. All commands share one record buffer for the whole run, and a
// command changes only the fields it sets.
class ArchiveCommands
{
public:
    explicit ArchiveCommands(AddressArchive &archive) : m_archive(archive) { }

    // SALVA: appends the pair as a new live record. Returns its index.
    qint64 save(const AddressFields &boxes);
    // MOSTRA: the live records, in index order. A pass whose stop is set ends at its next read
    // and raises PassStopped.
    LiveRecords liveRecords(const std::atomic<bool> *stop = nullptr) const;
    // The same, added to live; should the file fail midway, what was found stays there.
    void collectLiveRecords(LiveRecords &live, const std::atomic<bool> *stop = nullptr) const;
    // The indices of the live records.
    std::vector<qint64> liveIndices() const;
    // Typing in the list: the first record among the rows, from record from on (then round from
    // the first, when wrap), whose list line starts with text as read from the file now.
    std::optional<qint64> findLineStartingWith(const QString &text, const LiveRecords &rows,
                                               qint64 from, bool wrap,
                                               Qt::CaseSensitivity sensitivity) const;
    // The list line of the record at index, read from the file now.
    QString listLine(qint64 index) const;
    // Picking a line: scans the whole file for the identifier, deleted records included, and
    // returns the fields of the last record that carries it, or nothing when none does.
    std::optional<AddressFields> findByIdentifier(const QString &identifier);
    // MODIFICA: overwrites the record the identifier names if its RecordNumber matches.
    // Returns whether it wrote; the deleted mark and RecordNumber stay as read.
    bool modify(const QString &identifier, const AddressFields &boxes);
    // CANCELLA: marks the record the identifier names deleted if its RecordNumber matches.
    bool markDeleted(const QString &identifier);

    static QString listLine(const AddressRecord &record);
    // The text before the first space of a list line; empty when the line has no space.
    static QString pickedIdentifier(const QString &line);

private:
    qint64 indexOf(const QString &identifier) const;
    // Reads the record the identifier names into the buffer; its index, or nothing when that
    // record carries another RecordNumber (a damaged record, or a list older than the file).
    std::optional<qint64> readRecordNamed(const QString &identifier);

    AddressArchive &m_archive;
    AddressRecord m_buffer;
};

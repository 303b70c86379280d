#pragma once

#include "AddressArchive.h"
#include "AddressRecord.h"
#include "PickError.h"

#include <QString>

#include <optional>
#include <vector>

// Indices of records, in index order: the rows of the archive list. An index fits 32 bits (the
// archive holds at most a million records), so a list of a million takes 4 MB.
using RecordIndices = std::vector<quint32>;

// What the archive buttons do to the file, without the window: the window hands in the box
// texts and shows what comes back. All commands share one record buffer for the whole run, and a
// command changes only the fields it sets.
class ArchiveCommands
{
public:
    explicit ArchiveCommands(AddressArchive &archive) : m_archive(archive) { }

    // SALVA: appends the pair as a new live record. Returns its index.
    qint64 save(const AddressFields &boxes);
    // MOSTRA: the live records, in index order, added to live; should the file fail midway, what
    // was found stays there.
    void collectLiveRecords(RecordIndices &live) const;
    // Typing in the list: the first of the rows, from row fromRow on (then round from the first,
    // when wrap), whose list line starts with text as read from the file now.
    std::optional<qint64> findLineStartingWith(const QString &text, const RecordIndices &rows,
                                               qint64 fromRow, bool wrap,
                                               Qt::CaseSensitivity sensitivity) const;
    // The record at index, read from the file now: a print of several lines reads them so.
    AddressRecord recordAt(qint64 index) const;
    // The list line of the record at index, read from the file now.
    QString listLine(qint64 index) const;
    // Picking a line: scans the whole file for the identifier, deleted records included, and
    // returns the fields of the last record that carries it, or nothing when none does. The
    // record's index is remembered for MODIFICA and CANCELLA.
    std::optional<AddressFields> findByIdentifier(const QString &identifier);
    // MODIFICA: overwrites the record the last pick loaded, the pick of this identifier; the
    // deleted mark and RecordNumber stay as read. Raises ConversionError for a number that
    // cannot be read, PickError when the number is the index of no record, or when no record was
    // picked for it or the picked one no longer carries it.
    void modify(const QString &identifier, const AddressFields &boxes);
    // CANCELLA: marks that same record deleted, refused in the same cases.
    void markDeleted(const QString &identifier);

    static QString listLine(const AddressRecord &record);
    // The text before the first space of a list line; empty when the line has no space.
    static QString pickedIdentifier(const QString &line);

private:
    qint64 indexOf(const QString &identifier) const;
    // Reads the record MODIFICA and CANCELLA act on into the buffer and returns its index.
    qint64 readPickedRecord(const QString &identifier);

    // The record the last pick loaded: in a damaged archive its number need not be its index.
    struct PickedRecord
    {
        QString identifier;
        qint64 index = -1;
    };

    AddressArchive &m_archive;
    AddressRecord m_buffer;
    std::optional<PickedRecord> m_picked;
};

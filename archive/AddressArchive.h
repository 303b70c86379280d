#pragma once

#include "AddressRecord.h"
#include "ArchiveError.h"

#include <QString>

#include <functional>

// The archive file: a headerless sequence of 348-byte records. Records are never removed,
// moved or reordered, so a record's index is fixed for the life of the file. Every write reaches
// the disk before it returns. Failures raise ArchiveError.
class AddressArchive
{
public:
    static constexpr qint64 kMaxRecords = 1000000; // indices 0 to 999,999: six decimal digits

    explicit AddressArchive(const QString &path = QStringLiteral("indir.salvi"));
    ~AddressArchive();
    AddressArchive(const AddressArchive &) = delete;
    AddressArchive &operator=(const AddressArchive &) = delete;

    // Opens the file for reading and writing, creating it empty when missing; never truncates.
    void open();
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString absolutePath() const;

    // Whole records in the file (length div 348), asked of the system at every call.
    qint64 count() const;
    void readAt(qint64 index, AddressRecord &record) const;
    // index == count() appends, a smaller one overwrites that record in place.
    void writeAt(qint64 index, const AddressRecord &record);

    // Sets the record's RecordNumber to the current count and writes it at the end, under a lock
    // that keeps a second copy of the program from appending at the same index. Returns the index.
    qint64 append(AddressRecord &record);
    // Reads record index into the buffer, sets its mark to "*" and writes it back.
    void markDeleted(qint64 index, AddressRecord &record);

    // Visits every whole record in index order through large sequential reads; the count is
    // asked again as the pass goes on, so records appended meanwhile are visited too.
    using RecordVisitor = std::function<void(qint64 index, const char *record)>;
    void scan(const RecordVisitor &visit) const;
    // The same pass, one read at a time: records holds count whole records, the first of them
    // record firstIndex. A pass that looks at a byte or two of each record is then as fast as
    // the reads themselves.
    using ChunkVisitor = std::function<void(qint64 firstIndex, const char *records, qint64 count)>;
    void scanChunks(const ChunkVisitor &visit) const;

private:
    void requireOpen(ArchiveError::Operation operation) const;
    void writeLocked(qint64 index, const AddressRecord &record);

    QString m_path;
    int m_fd = -1;
};

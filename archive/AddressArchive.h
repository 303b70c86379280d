#pragma once

#include "AddressRecord.h"
#include "ArchiveError.h"

#include <QString>

#include <functional>
#include <vector>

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
    // Opens an existing file for reading alone (an export): a read-only file or disk opens too,
    // and every write is refused by the system. An append another copy left unended is not read.
    void openForReading();
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    QString absolutePath() const;

    // Whole records in the file (length div 348), asked of the system at every call.
    qint64 count() const;
    void readAt(qint64 index, AddressRecord &record) const;
    // index == count() appends, a smaller one overwrites that record in place.
    void writeAt(qint64 index, const AddressRecord &record);

    // Sets the record's RecordNumber to the current count and writes it at the end, under a lock
    // that keeps a second copy of the program from appending at the same index. Returns the index.
    qint64 append(AddressRecord &record);
    // Many records appended as one step (an import), all or nothing: see BulkAppend below.
    class BulkAppend;
    // Reads record index into the buffer, sets its mark to "*" and writes it back.
    void markDeleted(qint64 index, AddressRecord &record);

    // Visits every whole record from record first on, in index order, through large sequential
    // reads: records holds count whole records, the first of them record firstIndex. The count is
    // asked again as the pass goes on, so records appended meanwhile are visited too. The visitor
    // returns false to end the pass there. Whole records read before a failed read are visited
    // before the failure is raised.
    using ChunkVisitor = std::function<bool(qint64 firstIndex, const char *records, qint64 count)>;
    void scanChunks(const ChunkVisitor &visit, qint64 first = 0) const;
    // The same pass over the whole file, one record at a time.
    using RecordVisitor = std::function<void(qint64 index, const char *record)>;
    void scan(const RecordVisitor &visit) const;
    // Visits the records of the given indices, ascending; records close together come in one
    // read of at most a chunk, so a few scattered records cost a few small reads. Indices past
    // the end of the file are not visited.
    void scanIndices(const quint32 *begin, const quint32 *end, const RecordVisitor &visit) const;

private:
    friend class BulkAppend;
    void openWith(int flags);
    // Under the lock: cuts back an append that never ended (its copy was killed, or the power
    // failed), as its note beside the file says, before anything else is written.
    void endUnendedAppend();
    void requireOpen(ArchiveError::Operation operation) const;
    // The open file must still be the one at its path before a write, or the record goes with a
    // file that was moved or deleted while the program ran.
    void requireInPlace() const;
    void writeLocked(qint64 index, const AddressRecord &record);
    // Reads the whole records from index on, at most up to end, into buffer; returns how many.
    qint64 readChunk(char *buffer, qint64 index, qint64 end) const;

    QString m_path;
    QByteArray m_openedPath; // the file's absolute name when it was opened
    int m_fd = -1;
    qint64 m_readEnd = -1; // opened for reading beside an unended append: the length before it
};

// An append of many records as one step, all or nothing, also when the program is killed or the
// power fails: while it lives it holds the archive's write lock, and the archive's length before
// it is noted on the disk beside the file (AppendJournal), so that the next open or locked write
// of any copy cuts an unended one back. Records are written in large writes as they are added.
// Without commit(), the destructor cuts the file back to its length before the step.
class AddressArchive::BulkAppend
{
public:
    // Takes the lock and notes the length; raises ArchiveError when the note cannot be written.
    explicit BulkAppend(AddressArchive &archive);
    ~BulkAppend();
    BulkAppend(const BulkAppend &) = delete;
    BulkAppend &operator=(const BulkAppend &) = delete;

    // The index the first added record takes.
    qint64 firstIndex() const { return m_first; }
    qint64 added() const { return m_added; }
    // Numbers the record by its index and adds it; one past the record limit is only counted,
    // and commit() refuses the whole step.
    void add(AddressRecord &record);
    // A record added earlier, or one that was there before the step.
    void readAt(qint64 index, AddressRecord &record);
    // Writes what was added so far, so that a pass over the file sees it.
    void flush();
    // Syncs the records and ends the step. Raises ArchiveError (the file is then cut back): a
    // failed write or sync, or ArchiveFull with how many records went past the limit.
    void commit();

private:
    [[noreturn]] void cutBackAndThrow(const ArchiveError &error);
    void cutBack();

    AddressArchive &m_archive;
    qint64 m_first = 0;
    qint64 m_added = 0;
    qint64 m_overLimit = 0;
    qint64 m_written = 0; // bytes already in the file
    QByteArray m_pending;
    bool m_ended = false;
};

#include "AddressArchive.h"

#include "AppendJournal.h"

#include "common/NativePath.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Operation = ArchiveError::Operation;

// Calls a system function again for as long as a signal interrupts it before it does anything.
template<typename SystemCall> auto retryingInterrupted(SystemCall call)
{
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

constexpr int decimalDigits(qint64 number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}
// Each index is its record's RecordNumber: the last one must fit the field, one more must not.
static_assert(decimalDigits(AddressArchive::kMaxRecords - 1) == capacityOf(Field::RecordNumber)
              && decimalDigits(AddressArchive::kMaxRecords) > capacityOf(Field::RecordNumber));

// Holds an exclusive advisory lock on the archive for one count-and-write. Where the file system
// refuses locks the write goes ahead unlocked: SALVA still works, and only two copies saving at
// the same moment could then meet.
class WriteLock
{
public:
    explicit WriteLock(int fd) : m_fd(fd)
    {
        retryingInterrupted([this] { return ::flock(m_fd, LOCK_EX); });
    }
    ~WriteLock() { ::flock(m_fd, LOCK_UN); }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

private:
    int m_fd;
};

// What one read of `size` bytes at `offset` brought: a read stops short before a page the disk
// cannot read, and only a read that starts there fails; some file systems return less than asked,
// too. So it reads on until it has them all, the file ends or a read fails.
struct ReadOutcome
{
    qint64 bytes = 0;
    int error = 0; // the errno of the read that failed, or 0
};

ReadOutcome readFully(int fd, char *buffer, qint64 size, qint64 offset)
{
    ReadOutcome outcome;
    while (outcome.bytes < size) {
        const ssize_t n = retryingInterrupted([&] {
            return ::pread(fd, buffer + outcome.bytes, size_t(size - outcome.bytes),
                           offset + outcome.bytes);
        });
        if (n <= 0) {
            outcome.error = n < 0 ? errno : 0;
            break;
        }
        outcome.bytes += n;
    }
    return outcome;
}

ssize_t writeAtOffset(int fd, const char *data, qint64 size, qint64 offset)
{
    return retryingInterrupted([&] { return ::pwrite(fd, data, size_t(size), offset); });
}

// Undoes an overwrite the system completed only in part: those bytes were on disk a moment ago,
// so writing them back needs no new space.
void restorePrefix(int fd, const AddressRecord &replaced, qint64 written, qint64 offset)
{
    if (writeAtOffset(fd, replaced.data(), written, offset) == written)
        (void)::fdatasync(fd);
}

// Undoes an append the system completed only in part: what was on disk before stays whole, and a
// partial tail that the append was overwriting goes too.
void cutBackTo(int fd, qint64 offset, qint64 written)
{
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && info.st_size > offset && info.st_size <= offset + written)
        (void)!::ftruncate(fd, offset);
}

// About 1.4 MB a read: few enough reads that the calls cost nothing beside the copy.
constexpr qint64 kRecordsPerRead = 4096;
// A page-aligned buffer, like the page cache it is copied from: on some processors the system
// copies into a buffer that is not 32-byte aligned three to four times more slowly, and malloc
// promises only 16.
constexpr std::size_t kBufferAlignment = 4096;

struct AlignedFree
{
    void operator()(char *buffer) const { std::free(buffer); }
};
using ReadBuffer = std::unique_ptr<char, AlignedFree>;

ReadBuffer newReadBuffer()
{
    constexpr std::size_t kSize = kRecordsPerRead * AddressRecord::kSize;
    constexpr std::size_t kRounded
        = (kSize + kBufferAlignment - 1) / kBufferAlignment * kBufferAlignment;
    ReadBuffer buffer(static_cast<char *>(std::aligned_alloc(kBufferAlignment, kRounded)));
    if (!buffer)
        throw std::bad_alloc();
    return buffer;
}

// Where a symbolic link of this name leads, absolute; empty when the name is no link. A link to a
// stick that is not plugged in leaves the folder of the link looking fine.
QString linkTarget(const QByteArray &name)
{
    struct stat info = {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return {};
    return QFileInfo(QFile::decodeName(name)).symLinkTarget();
}

} // namespace

AddressArchive::AddressArchive(const QString &path) : m_path(path) { }

AddressArchive::~AddressArchive()
{
    close();
}

void AddressArchive::open()
{
    openWith(O_RDWR | O_CREAT);
    // An append another copy is making holds the lock: that one is no unended append.
    if (retryingInterrupted([this] { return ::flock(m_fd, LOCK_EX | LOCK_NB); }) != 0)
        return;
    try {
        endUnendedAppend();
    } catch (const ArchiveError &) {
        // The next locked write tries again, and tells.
    }
    ::flock(m_fd, LOCK_UN);
}

void AddressArchive::openForReading()
{
    openWith(O_RDONLY);
    if (const auto length = AppendJournal::unfinished(AppendJournal::pathFor(m_openedPath)))
        m_readEnd = *length;
}

void AddressArchive::openWith(int flags)
{
    if (isOpen())
        return;
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = retryingInterrupted(
        [&name, flags] { return ::open(name.constData(), flags | O_CLOEXEC, 0644); });
    if (fd < 0) {
        ArchiveError error = ArchiveError::fromErrno(errno, Operation::Open, absolutePath());
        error.setLinkTarget(linkTarget(name));
        throw error;
    }
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        // A pipe or a device opens, but holds no records: refuse it as not a regular file.
        ::close(fd);
        if (S_ISDIR(info.st_mode))
            throw ArchiveError::fromErrno(EISDIR, Operation::Open, absolutePath());
        throw ArchiveError(ArchiveError::NotARegularFile, Operation::Open, absolutePath());
    }
    m_fd = fd;
    m_openedPath = nativePath(m_path);
}

void AddressArchive::close()
{
    if (isOpen()) {
        ::close(m_fd);
        m_fd = -1;
    }
}

QString AddressArchive::absolutePath() const
{
    return QFileInfo(m_path).absoluteFilePath();
}

void AddressArchive::requireOpen(Operation operation) const
{
    if (!isOpen())
        throw ArchiveError(ArchiveError::NotOpen, operation, absolutePath());
}

qint64 AddressArchive::count() const
{
    requireOpen(Operation::Read);
    struct stat info = {};
    if (::fstat(m_fd, &info) != 0)
        throw ArchiveError::fromErrno(errno, Operation::Read, absolutePath());
    const qint64 size = m_readEnd >= 0 ? std::min(qint64(info.st_size), m_readEnd) : info.st_size;
    return size / AddressRecord::kSize;
}

void AddressArchive::readAt(qint64 index, AddressRecord &record) const
{
    if (index < 0 || index >= count())
        throw ArchiveError(ArchiveError::ReadBeyondEnd, Operation::Read, absolutePath());
    const ReadOutcome read
        = readFully(m_fd, record.data(), AddressRecord::kSize, index * AddressRecord::kSize);
    if (read.error != 0)
        throw ArchiveError::fromErrno(read.error, Operation::Read, absolutePath());
    if (read.bytes < AddressRecord::kSize)
        throw ArchiveError(ArchiveError::ReadBeyondEnd, Operation::Read, absolutePath());
}

void AddressArchive::writeAt(qint64 index, const AddressRecord &record)
{
    requireOpen(Operation::Write);
    WriteLock lock(m_fd);
    writeLocked(index, record);
}

void AddressArchive::requireInPlace() const
{
    struct stat held = {};
    if (::fstat(m_fd, &held) != 0)
        throw ArchiveError::fromErrno(errno, Operation::Write, absolutePath());
    struct stat atPath = {};
    if (held.st_nlink == 0 || ::stat(m_openedPath.constData(), &atPath) != 0
        || atPath.st_dev != held.st_dev || atPath.st_ino != held.st_ino)
        throw ArchiveError(ArchiveError::Displaced, Operation::Write, absolutePath());
}

void AddressArchive::endUnendedAppend()
{
    const QByteArray journal = AppendJournal::pathFor(m_openedPath);
    const auto length = AppendJournal::unfinished(journal);
    if (!length)
        return;
    struct stat info = {};
    if (::fstat(m_fd, &info) != 0)
        throw ArchiveError::fromErrno(errno, Operation::Write, absolutePath());
    if (info.st_size > *length && (::ftruncate(m_fd, *length) != 0 || ::fdatasync(m_fd) != 0))
        throw ArchiveError::fromErrno(errno, Operation::Write, absolutePath());
    if (const int failure = AppendJournal::remove(journal))
        throw ArchiveError::fromErrno(failure, Operation::Write, absolutePath());
}

void AddressArchive::writeLocked(qint64 index, const AddressRecord &record)
{
    requireInPlace();
    endUnendedAppend();
    // A record of an unended append that was just cut back is no longer there to overwrite.
    if (index > count())
        throw ArchiveError(ArchiveError::ReadBeyondEnd, Operation::Write, absolutePath());
    // An overwrite keeps the bytes it replaces, so that a write the system completes only in
    // part (a full disk, a file-size limit) can be undone and no torn record stays behind.
    const bool overwrite = index < count();
    AddressRecord replaced;
    if (overwrite)
        readAt(index, replaced);
    const qint64 offset = index * AddressRecord::kSize;
    ssize_t written = writeAtOffset(m_fd, record.data(), AddressRecord::kSize, offset);
    if (written < 0)
        throw ArchiveError::fromErrno(errno, Operation::Write, absolutePath());
    int cause = 0;
    if (written < AddressRecord::kSize) {
        // The rest, asked for once more, goes after all or says why the system stopped: a full
        // disk and a file-size limit call for different remedies.
        const ssize_t rest = writeAtOffset(m_fd, record.data() + written,
                                           AddressRecord::kSize - written, offset + written);
        if (rest > 0)
            written += rest;
        else if (rest < 0)
            cause = errno;
    }
    if (written < AddressRecord::kSize) {
        if (overwrite)
            restorePrefix(m_fd, replaced, written, offset);
        else
            cutBackTo(m_fd, offset, written);
        throw ArchiveError::partialWrite(cause, absolutePath());
    }
    if (::fdatasync(m_fd) != 0)
        throw ArchiveError::fromErrno(errno, Operation::Write, absolutePath());
}

qint64 AddressArchive::append(AddressRecord &record)
{
    requireOpen(Operation::Write);
    WriteLock lock(m_fd);
    requireInPlace();
    endUnendedAppend(); // before the count: the record goes where the file then ends
    const qint64 index = count();
    if (index >= kMaxRecords)
        throw ArchiveError(ArchiveError::ArchiveFull, Operation::Write, absolutePath());
    record.setText(Field::RecordNumber, QString::number(index));
    writeLocked(index, record);
    return index;
}

AddressArchive::BulkAppend::BulkAppend(AddressArchive &archive) : m_archive(archive)
{
    m_archive.requireOpen(Operation::Write);
    const int fd = m_archive.m_fd;
    retryingInterrupted([fd] { return ::flock(fd, LOCK_EX); });
    try {
        m_archive.requireInPlace();
        m_archive.endUnendedAppend();
        m_first = m_archive.count();
        const QByteArray journal = AppendJournal::pathFor(m_archive.m_openedPath);
        if (const int failure = AppendJournal::note(journal, m_first * AddressRecord::kSize))
            throw ArchiveError::fromErrno(failure, Operation::Write, m_archive.absolutePath());
    } catch (...) {
        ::flock(fd, LOCK_UN);
        throw;
    }
    m_pending.reserve(kRecordsPerRead * AddressRecord::kSize);
}

AddressArchive::BulkAppend::~BulkAppend()
{
    if (!m_ended)
        cutBack();
    ::flock(m_archive.m_fd, LOCK_UN);
}

void AddressArchive::BulkAppend::add(AddressRecord &record)
{
    if (m_first + m_added >= kMaxRecords) {
        ++m_overLimit;
        return;
    }
    record.setText(Field::RecordNumber, QString::number(m_first + m_added));
    m_pending.append(record.data(), AddressRecord::kSize);
    ++m_added;
    if (m_pending.size() >= kRecordsPerRead * AddressRecord::kSize)
        flush();
}

void AddressArchive::BulkAppend::readAt(qint64 index, AddressRecord &record)
{
    flush();
    m_archive.readAt(index, record);
}

void AddressArchive::BulkAppend::flush()
{
    const qint64 start = m_first * AddressRecord::kSize + m_written;
    for (qint64 done = 0; done < m_pending.size();) {
        const ssize_t n = writeAtOffset(m_archive.m_fd, m_pending.constData() + done,
                                        m_pending.size() - done, start + done);
        if (n < 0)
            cutBackAndThrow(
                ArchiveError::fromErrno(errno, Operation::Write, m_archive.absolutePath()));
        if (n == 0)
            cutBackAndThrow(ArchiveError::partialWrite(0, m_archive.absolutePath()));
        done += n;
    }
    m_written += m_pending.size();
    m_pending.clear();
}

void AddressArchive::BulkAppend::commit()
{
    if (m_overLimit > 0)
        cutBackAndThrow(ArchiveError::tooManyRecords(m_overLimit, m_archive.absolutePath()));
    flush();
    if (::fdatasync(m_archive.m_fd) != 0)
        cutBackAndThrow(ArchiveError::fromErrno(errno, Operation::Write, m_archive.absolutePath()));
    // Until the note is gone, the next open would cut the records back: the step is not done.
    if (const int failure = AppendJournal::remove(AppendJournal::pathFor(m_archive.m_openedPath)))
        cutBackAndThrow(
            ArchiveError::fromErrno(failure, Operation::Write, m_archive.absolutePath()));
    m_ended = true;
}

void AddressArchive::BulkAppend::cutBackAndThrow(const ArchiveError &error)
{
    cutBack();
    throw error;
}

void AddressArchive::BulkAppend::cutBack()
{
    m_ended = true;
    m_pending.clear();
    // Where the file cannot be cut, the note stays, and the next locked write cuts it.
    const int fd = m_archive.m_fd;
    if (::ftruncate(fd, m_first * AddressRecord::kSize) == 0 && ::fdatasync(fd) == 0)
        AppendJournal::remove(AppendJournal::pathFor(m_archive.m_openedPath));
}

void AddressArchive::markDeleted(qint64 index, AddressRecord &record)
{
    readAt(index, record);
    record.markDeleted();
    writeAt(index, record);
}

void AddressArchive::scanChunks(const ChunkVisitor &visit, qint64 first) const
{
    const ReadBuffer buffer = newReadBuffer();
    // The count is asked again before every read, so records appended meanwhile are read too.
    for (qint64 end = count(); first < end; end = count()) {
        const qint64 records = readChunk(buffer.get(), first, end);
        if (records == 0)
            break; // the file shrank under us: nothing more to read
        if (!visit(first, buffer.get(), records))
            break;
        first += records;
    }
}

void AddressArchive::scan(const RecordVisitor &visit) const
{
    scanChunks([&visit](qint64 first, const char *records, qint64 count) {
        for (qint64 i = 0; i < count; ++i)
            visit(first + i, records + i * AddressRecord::kSize);
        return true;
    });
}

void AddressArchive::scanIndices(const quint32 *begin, const quint32 *end,
                                 const RecordVisitor &visit) const
{
    requireOpen(Operation::Read);
    const ReadBuffer buffer = newReadBuffer();
    while (begin != end) {
        const qint64 first = *begin;
        // The run ends at the last wanted record that still fits in one read.
        const quint32 *runEnd = std::upper_bound(begin, end, quint32(first + kRecordsPerRead - 1));
        const qint64 records = readChunk(buffer.get(), first, qint64(*(runEnd - 1)) + 1);
        if (records == 0)
            return; // the file ends before the rest
        const quint32 *const read = std::lower_bound(begin, runEnd, quint32(first + records));
        for (; begin != read; ++begin)
            visit(*begin, buffer.get() + (*begin - first) * AddressRecord::kSize);
    }
}

qint64 AddressArchive::readChunk(char *buffer, qint64 index, qint64 end) const
{
    const qint64 wanted = std::min(kRecordsPerRead, end - index) * AddressRecord::kSize;
    const ReadOutcome read = readFully(m_fd, buffer, wanted, index * AddressRecord::kSize);
    // Whole records read before a failure are visited first: the next chunk starts at the
    // failure and raises it.
    if (read.error != 0 && read.bytes < AddressRecord::kSize)
        throw ArchiveError::fromErrno(read.error, Operation::Read, absolutePath());
    return read.bytes / AddressRecord::kSize;
}

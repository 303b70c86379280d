#include "AppendJournal.h"

#include "common/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = "plinaro append from ";

void syncFolderOf(const QByteArray &file)
{
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder = slash <= 0 ? QByteArray("/") : file.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

namespace AppendJournal {

QByteArray pathFor(const QByteArray &archive)
{
    return archive + ".journal";
}

int note(const QByteArray &journal, qint64 length)
{
    try {
        writeWholeNativeFile(journal, kPrefix + QByteArray::number(length) + '\n');
    } catch (const FileWriteError &error) {
        return error.failure().kind == FileFailure::Kind::System ? error.failure().osError : EIO;
    }
    return 0;
}

std::optional<qint64> unfinished(const QByteArray &journal)
{
    const int fd = ::open(journal.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[64];
    const ssize_t size = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (size <= 0)
        return std::nullopt;
    const QByteArray text = QByteArray(buffer, size).trimmed();
    if (!text.startsWith(kPrefix))
        return std::nullopt;
    bool ok = false;
    const qint64 length = text.mid(int(sizeof kPrefix) - 1).toLongLong(&ok);
    if (!ok || length < 0)
        return std::nullopt;
    return length;
}

int remove(const QByteArray &journal)
{
    if (::unlink(journal.constData()) != 0 && errno != ENOENT)
        return errno;
    syncFolderOf(journal);
    return 0;
}

} // namespace AppendJournal

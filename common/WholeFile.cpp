#include "WholeFile.h"

#include "FileIdentity.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

QByteArray folderOf(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : target.left(slash);
}

// The new name reaches the disk with its folder: until the folder is synced, a power cut could
// bring the old file back after the write was reported done. A folder that cannot be synced is
// left so: the new file is in place, and the write is not to be reported as failed.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Why the temporary file could not be made, told of the target where that is what the user meets
// (a folder or a device standing under the name).
FileFailure openFailure(int osError, const QByteArray &target)
{
    struct stat status
    {
    };
    if (::stat(target.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return FileFailure::system(EISDIR);
        if (!S_ISREG(status.st_mode))
            return {FileFailure::Kind::NotARegularFile};
    }
    if (osError == EACCES || osError == EPERM)
        return {FileFailure::Kind::FolderTakesNoFile};
    return FileFailure::system(osError);
}

} // namespace

WholeFileWriter::WholeFileWriter(const QString &path)
    : m_path(path), m_target(QFile::encodeName(resolvedPath(path)))
{
    openTemporary();
}

WholeFileWriter::WholeFileWriter(const QByteArray &target, int)
    : m_path(QFile::decodeName(target)), m_target(target)
{
    openTemporary();
}

void WholeFileWriter::openTemporary()
{
    struct stat old
    {
    };
    const bool replacing = ::stat(m_target.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        fail(openFailure(0, m_target));
    const QByteArray folder = folderOf(m_target);
    m_temporary = folder + "/." + m_target.mid(folder.size() + 1) + ".XXXXXX";
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0) {
        const int osError = errno;
        m_temporary.clear();
        fail(openFailure(osError, m_target));
    }
    // mkostemp gives the file to its owner alone: an old file keeps its permissions, a new one
    // gets those any new file would.
    const mode_t mode = replacing ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(m_fd, mode) != 0)
        fail(FileFailure::system(errno));
}

WholeFileWriter::~WholeFileWriter()
{
    discard();
}

void WholeFileWriter::write(const char *data, qsizetype size)
{
    for (qsizetype done = 0; done < size;) {
        const ssize_t written = ::write(m_fd, data + done, size_t(size - done));
        if (written > 0)
            done += written;
        else if (written == 0)
            fail(FileFailure::system(ENOSPC));
        else if (errno != EINTR)
            fail(FileFailure::system(errno));
    }
}

void WholeFileWriter::commit()
{
    // A sync that fails leaves the old file: the new text may never reach the disk.
    if (::fsync(m_fd) != 0)
        fail(FileFailure::system(errno));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        fail(FileFailure::system(errno));
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        fail(FileFailure::system(errno));
    m_temporary.clear();
    syncFolder(folderOf(m_target));
}

void WholeFileWriter::fail(const FileFailure &failure)
{
    discard();
    throw FileWriteError(m_path, failure);
}

void WholeFileWriter::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    WholeFileWriter file(path);
    file.write(bytes);
    file.commit();
}

void writeWholeNativeFile(const QByteArray &name, const QByteArray &bytes)
{
    WholeFileWriter file = WholeFileWriter::native(name);
    file.write(bytes);
    file.commit();
}

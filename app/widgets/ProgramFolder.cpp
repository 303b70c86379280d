#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray folderOf(const QByteArray &file)
{
    const qsizetype slash = file.lastIndexOf('/');
    return slash == 0 ? QByteArray("/") : file.left(slash);
}

} // namespace

ProgramFolder::ProgramFolder(const QByteArray &executable)
{
    if (!executable.startsWith('/')) {
        m_path = QCoreApplication::applicationDirPath();
        return;
    }
    const QByteArray folder = folderOf(executable);
    m_path = QFile::decodeName(folder);
    if (QFile::encodeName(m_path) == folder)
        return;
    m_fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0)
        m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

ProgramFolder::~ProgramFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray ProgramFolder::runningExecutable()
{
    QByteArray name(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", name.data(), size_t(name.size()));
    if (length <= 0 || length >= name.size())
        return {};
    name.truncate(length);
    return name;
}

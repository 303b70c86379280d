#include "FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString resolvedPath(const QString &path)
{
    QFileInfo file(path);
    for (int hops = 0; file.isSymLink() && hops < 40; ++hops) {
        const QString canonical = file.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        // A link to a file not yet there: the name it gives, taken from the link's folder.
        file.setFile(file.absoluteDir(), file.symLinkTarget());
    }
    // Only a link is resolved: a folder reached through /proc/self/fd has no other name Qt can
    // open.
    return file.absoluteFilePath();
}

namespace {

// The resolved path with its folder resolved too, so that a folder reached through a link names
// the same file: for comparing, not for opening.
QString comparablePath(const QString &path)
{
    const QFileInfo file(resolvedPath(path));
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

} // namespace

bool namesSameFile(const QString &first, const QString &second)
{
    struct stat a
    {
    };
    struct stat b
    {
    };
    const bool firstThere = ::stat(QFile::encodeName(first).constData(), &a) == 0;
    const bool secondThere = ::stat(QFile::encodeName(second).constData(), &b) == 0;
    if (firstThere && secondThere)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return comparablePath(first) == comparablePath(second);
}

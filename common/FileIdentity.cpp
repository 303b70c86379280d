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
    // The folder is resolved too, so that a folder reached through a link names the same file.
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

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
    return resolvedPath(first) == resolvedPath(second);
}

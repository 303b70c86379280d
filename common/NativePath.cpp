/*
 * Builds the system's byte name for a Qt path, putting the working folder before a relative one.
 */
#include "NativePath.h"

#include <QFile>

#include <cstdlib>
#include <unistd.h>

QByteArray workingFolderName()
{
    // Given no buffer, getcwd allocates one, which must be released with free.
    char *folder = ::getcwd(nullptr, 0);
    if (!folder)
        return {};
    QByteArray name(folder);
    std::free(folder);
    return name;
}

QByteArray nativePath(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.startsWith('/'))
        return name;
    QByteArray folder = workingFolderName();
    if (folder.isEmpty())
        return name;
    if (!folder.endsWith('/')) // the root ends with one already
        folder += '/';
    return folder + name;
}

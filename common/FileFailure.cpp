#include "FileFailure.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <sys/statvfs.h>

namespace {

// Whether the disk that holds the file's folder takes no writes at all: then neither the file
// nor its folder is to blame, whatever their permissions say.
bool onReadOnlyDisk(const QFileInfo &target)
{
    struct statvfs disk
    {
    };
    return ::statvfs(QFile::encodeName(target.absolutePath()).constData(), &disk) == 0
        && (disk.f_flag & ST_RDONLY) != 0;
}

// Why a file cannot be made in its folder when the folder is not there: the nearest part of the
// path that exists is a file (ENOTDIR), or the folder is missing (ENOENT).
FileFailure missingFolderFailure(const QFileInfo &target)
{
    QDir folder = target.absoluteDir();
    if (folder.exists())
        return {FileFailure::Kind::FolderTakesNoFile};
    QFileInfo nearest(folder.absolutePath());
    while (!nearest.exists() && !nearest.isRoot())
        nearest = QFileInfo(nearest.absolutePath());
    return FileFailure::system(nearest.isDir() ? ENOENT : ENOTDIR);
}

} // namespace

FileFailure fileFailureOf(const QFileDevice &file)
{
    // Qt gives the kind of failure and the system's words in English, not the errno; the few
    // causes a user can act on are told apart here.
    const QFileInfo target(file.fileName());
    if (target.isDir())
        return FileFailure::system(EISDIR);
    if (onReadOnlyDisk(target))
        return FileFailure::system(EROFS);
    if (target.exists() && !target.isWritable())
        return {FileFailure::Kind::ReadOnlyFile};
    switch (file.error()) {
    case QFileDevice::OpenError:
        return missingFolderFailure(target);
    case QFileDevice::ResourceError:
        return FileFailure::system(ENOSPC);
    case QFileDevice::RenameError:
        return {FileFailure::Kind::NotReplaced};
    default:
        return {FileFailure::Kind::WriteFailed};
    }
}

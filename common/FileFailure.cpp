#include "FileFailure.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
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

} // namespace

QString fileFailureReason(const QFileDevice &file)
{
    // Qt gives the kind of failure and the system's words in English; the few causes a user can
    // act on are told apart here.
    const QFileInfo target(file.fileName());
    if (target.isDir())
        return systemCause(EISDIR);
    if (onReadOnlyDisk(target))
        return systemCause(EROFS);
    if (target.exists() && !target.isWritable())
        return QStringLiteral("il file è di sola lettura");
    switch (file.error()) {
    case QFileDevice::OpenError:
        return QStringLiteral("non si può creare un file nella cartella");
    case QFileDevice::ResourceError:
        return systemCause(ENOSPC);
    case QFileDevice::RenameError:
        return QStringLiteral("il file non si può sostituire");
    default:
        return QStringLiteral("la scrittura non è riuscita");
    }
}

QString systemCause(int osError)
{
    switch (osError) {
    case EACCES:
    case EPERM:
        return QStringLiteral("accesso negato");
    case EISDIR:
        return QStringLiteral("al suo posto c'è una cartella");
    case kNotARegularFile:
        return QStringLiteral("non è un file normale");
    case ENOTDIR:
    case ENOENT:
        return QStringLiteral("la cartella non esiste");
    case ELOOP:
        return QStringLiteral("i collegamenti simbolici del percorso rimandano l'uno all'altro");
    case EROFS:
        return QStringLiteral("il disco è di sola lettura");
    case EIO:
        return QStringLiteral("errore del disco");
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return QStringLiteral("disco pieno");
    default:
        return QStringLiteral("%1 (errore %2)")
            .arg(QString::fromLocal8Bit(std::strerror(osError)))
            .arg(osError);
    }
}

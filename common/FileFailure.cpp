#include "FileFailure.h"

#include <QFileDevice>
#include <QFileInfo>

QString fileFailureReason(const QFileDevice &file)
{
    // Qt gives the kind of failure and the system's words in English; the few causes a user can
    // act on are told apart here.
    const QFileInfo target(file.fileName());
    if (target.isDir())
        return QStringLiteral("al suo posto c'è una cartella");
    if (target.exists() && !target.isWritable())
        return QStringLiteral("il file è di sola lettura");
    switch (file.error()) {
    case QFileDevice::OpenError:
        return QStringLiteral("non si può creare un file nella cartella");
    case QFileDevice::ResourceError:
        return QStringLiteral("disco pieno");
    case QFileDevice::RenameError:
        return QStringLiteral("il file non si può sostituire");
    default:
        return QStringLiteral("la scrittura non è riuscita");
    }
}

#pragma once

#include "exchange/AddressImport.h"

#include <QFile>
#include <QTemporaryDir>

// Writes the bytes into a file of this name in a temporary folder of the test's own and imports
// it as the user's import does, from its path: the name counts as the user's file's name does
// (".vcf" reads as vCard). A file that cannot be written is a fault of the test machine.
inline ImportSource importFile(const QByteArray &bytes, const QString &name)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    return ImportSource::load(path);
}

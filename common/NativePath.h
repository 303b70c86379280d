#pragma once

#include <QByteArray>
#include <QString>

// Qt names files in UTF-8, so a folder whose name is not UTF-8 (a Latin-1 name from an old disk,
// say) has no QString that turns back into it: a path built on the working folder must start
// from the bytes the disk holds.

// The working folder's name as the disk holds it, byte for byte, or nothing when the system
// cannot say (the folder was removed).
QByteArray workingFolderName();

// The path as the system names it. A relative one is taken in the working folder, by the
// folder's own bytes; it stays relative when the system cannot name that folder (it was removed),
// which still reaches the file while the program is in it.
QByteArray nativePath(const QString &path);

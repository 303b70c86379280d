#pragma once

#include <QByteArray>

// The working folder's name as the disk holds it, byte for byte, or nothing when the system
// cannot say (the folder was removed). Qt names files in UTF-8, so a folder whose name is not
// UTF-8 (a Latin-1 name from an old disk, say) has no QString that turns back into it: a path
// built on it must start from these bytes.
QByteArray workingFolderName();

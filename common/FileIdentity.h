#pragma once

#include <QString>

// The file a name leads to, absolute: links (a chain of them too) are followed, also to a file not
// yet there, so that writing it replaces the file behind the link and not the link.
QString resolvedPath(const QString &path);

// Whether two names lead to one file: the same device and inode where both exist, else the same
// resolved path (a file not yet made, behind a link or not).
bool namesSameFile(const QString &first, const QString &second);

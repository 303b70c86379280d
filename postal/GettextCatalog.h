#pragma once

#include <QHash>
#include <QString>

// The translations of a compiled gettext catalog (.mo), original text to translated text; an
// unreadable or malformed file gives none.
QHash<QString, QString> readGettextCatalog(const QString &path);

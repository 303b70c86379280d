#include "AlignmentStore.h"

#include <QDir>

// Scaffolding while the INI reader and writer are written.
AlignmentStore::AlignmentStore(const QString &folder) : m_folder(folder) { }

QString AlignmentStore::filePath() const
{
    return QDir(m_folder).filePath(QLatin1String(kFileName));
}

AlignmentSettings AlignmentStore::load() const
{
    const QString missing = QLatin1String(kMissingValue);
    return {{missing, missing, missing, missing}};
}

void AlignmentStore::save(const AlignmentSettings &) const
{
    throw SettingsError(filePath(), QStringLiteral("not written yet"));
}

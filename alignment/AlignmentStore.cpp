#include "AlignmentStore.h"

#include "IniFile.h"

#include "common/FileFailure.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

AlignmentStore::AlignmentStore(const QString &folder) : m_folder(folder) { }

QString AlignmentStore::filePath() const
{
    return QDir(m_folder).filePath(QLatin1String(kFileName));
}

AlignmentSettings AlignmentStore::load() const
{
    AlignmentSettings settings;
    const auto contents = IniFile::readFile(filePath());
    for (std::size_t i = 0; i < settings.values.size(); ++i) {
        const auto value = contents ? IniFile::value(*contents, QString::fromLatin1(kSection),
                                                     QString::fromLatin1(kKeys[i]))
                                    : std::nullopt;
        settings.values[i] = value.value_or(QLatin1String(kMissingValue));
    }
    return settings;
}

void AlignmentStore::save(const AlignmentSettings &settings) const
{
    const QString path = filePath();
    std::vector<IniFile::Entry> entries;
    for (std::size_t i = 0; i < settings.values.size(); ++i) {
        if (IniFile::holdsLineBreak(settings.values[i]))
            throw SettingsError(path, QStringLiteral("un valore contiene un ritorno a capo"));
        entries.emplace_back(QLatin1String(kKeys[i]), settings.values[i]);
    }
    const QByteArray text = IniFile::sectionText(QString::fromLatin1(kSection), entries);

    // Until commit() the old file is untouched; a QSaveFile destroyed without it discards the
    // temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush())
        throw SettingsError(path, fileFailureReason(file));
    // commit() syncs too but renames even when the sync fails, and the old file would then be
    // replaced by one whose text may never reach the disk.
    if (::fsync(file.handle()) != 0)
        throw SettingsError(path, systemCause(errno));
    if (m_beforeReplace)
        m_beforeReplace();
    if (!file.commit())
        throw SettingsError(path, fileFailureReason(file));
}

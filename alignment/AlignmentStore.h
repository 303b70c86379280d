#pragma once

#include "AlignmentSettings.h"

#include <QString>

// Allinea.ini in the given folder (the program's own folder when running): section ALLINEA,
// keys EDIT1..EDIT4.
class AlignmentStore
{
public:
    static constexpr const char *kFileName = "Allinea.ini";
    static constexpr const char *kMissingValue = "default value";

    explicit AlignmentStore(const QString &folder);

    QString filePath() const;
    // A missing file or key gives "default value"; a key with an empty value gives "".
    AlignmentSettings load() const;
    // Replaces the file with [ALLINEA] and the four keys, atomically; throws SettingsError.
    void save(const AlignmentSettings &settings) const;

private:
    QString m_folder;
};

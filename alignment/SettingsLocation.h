#pragma once

#include "common/SettingsFiles.h"

#include <QString>
#include <QStringList>

// Where Allinea.ini is read and saved. The user's own file comes first; a file beside the program
// (a portable copy, or an administrator's defaults) is read where the user has none, and saved
// only where the user can replace it; otherwise the user's file is made, with its folder.
class SettingsLocation
{
public:
    static constexpr const char *kFileName = settingsFileName(SettingsFile::Alignment);

    // The file in this one folder, read and saved alike.
    explicit SettingsLocation(const QString &folder);
    SettingsLocation(const QString &userFolder, const QString &programFolder);

    // The user's settings folder, $XDG_CONFIG_HOME/plinaro (~/.config/plinaro).
    static QString userFolder();

    // The file a load reads: the user's if it is there, else the program's if that is there,
    // else the user's (missing: every key reads "default value").
    QString readPath() const;
    // The file a save writes: the user's if it is there, else the program's if it is there and
    // the user may replace it, else the user's, whose folder the save makes.
    QString savePath() const;
    // Every settings file the program keeps, in the user's folder and beside the program, there
    // or not yet made: the files an export must never replace.
    QStringList keptFiles() const;

private:
    QString m_userFile;
    QString m_programFile;
};

#pragma once

#include "alignment/SettingsLocation.h"

#include <QByteArray>
#include <QString>

// The folder of the program's executable, where a portable Allinea.ini lives, as a name that Qt's
// file classes can open. Qt names files in UTF-8, so a folder whose name is not UTF-8 (a Latin-1
// name from an old disk, say) has no such name: Qt then gives an empty folder, which is the working
// folder. Such a folder is held open while this lives and reached through /proc/self/fd.
class ProgramFolder
{
public:
    // executable: the program's file as the system names it.
    explicit ProgramFolder(const QByteArray &executable = runningExecutable());
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    const QString &path() const { return m_path; }
    // Allinea.ini of the user, and a portable one or the defaults beside the program.
    SettingsLocation settingsLocation() const
    {
        return SettingsLocation(SettingsLocation::userFolder(), m_path);
    }

    // The running program's file, from /proc/self/exe; empty when the system does not say.
    static QByteArray runningExecutable();

private:
    QString m_path;
    int m_fd = -1;
};

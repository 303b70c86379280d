#include "SettingsLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString fileIn(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(SettingsLocation::kFileName));
}

bool isThere(const QString &path)
{
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

bool mayWrite(const QString &path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// A save replaces the file by a new one beside it: the folder must take a new file, and the
// file itself be writable, as the user would expect of a file they may change.
bool mayReplace(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo target(file.isSymLink() ? file.canonicalFilePath() : path);
    return target.isFile() && mayWrite(target.filePath()) && mayWrite(target.absolutePath());
}

} // namespace

SettingsLocation::SettingsLocation(const QString &folder)
    : m_userFile(fileIn(folder)), m_programFile(m_userFile)
{
}

SettingsLocation::SettingsLocation(const QString &userFolder, const QString &programFolder)
    : m_userFile(fileIn(userFolder)), m_programFile(fileIn(programFolder))
{
}

QString SettingsLocation::userFolder()
{
    // Named in lower case, as the program is: the application's own name is "Plinaro".
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/plinaro");
}

QString SettingsLocation::readPath() const
{
    if (!isThere(m_userFile) && isThere(m_programFile))
        return m_programFile;
    return m_userFile;
}

QString SettingsLocation::savePath() const
{
    if (!isThere(m_userFile) && mayReplace(m_programFile))
        return m_programFile;
    return m_userFile;
}

QStringList SettingsLocation::keptFiles() const
{
    QStringList files;
    for (const QString &folder : {QFileInfo(m_userFile).path(), QFileInfo(m_programFile).path()}) {
        for (const SettingsFileRow &row : kSettingsFiles)
            files.append(QDir(folder).filePath(QLatin1String(row.name)));
    }
    return files;
}

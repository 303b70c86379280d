#pragma once

// The program run as a script runs it, in a temporary folder that is its home: its settings, data
// and runtime folders inside that folder, no display, and what it printed and the code it exited
// with gathered for the test. The test's CMake target defines PLINARO_PROGRAM, the program's path.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ProgramRuns {

struct Run
{
    int exitCode = -1; // -1: the program did not end by itself
    QString output;
    QString error;
};

// The environment of a run whose home is `home`: no window may open, and nothing the program
// reads or writes is outside `home`. The offscreen display that lays an envelope out wants a
// runtime folder of the user's own, so there is one.
inline QProcessEnvironment environmentIn(const QString &home)
{
    const QDir dir(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
    return environment;
}

// Runs the program in the process as it is set up (environment, limits) with the working folder
// `folder`, waits half a minute at the most and kills it after that.
inline Run runIn(QProcess &process, const QString &folder, const QStringList &arguments)
{
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(PLINARO_PROGRAM), arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The usual run: the environment above with `home` as both home and working folder.
inline Run run(const QString &home, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(environmentIn(home));
    return runIn(process, home, arguments);
}

} // namespace ProgramRuns

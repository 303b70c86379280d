#include "UserGuide.h"

#include "app/texts/MainTexts.h"

#include "common/NativePath.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace {

QByteArray folderOf(const QByteArray &file)
{
    const qsizetype slash = file.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : file.left(slash);
}

bool isThere(const QByteArray &file)
{
    return !file.isEmpty() && ::access(file.constData(), F_OK) == 0;
}

QUrl urlOf(const QByteArray &file)
{
    if (!file.startsWith('/'))
        return QUrl::fromLocalFile(QDir::current().absoluteFilePath(QFile::decodeName(file)));
    return QUrl::fromEncoded("file://" + file.toPercentEncoding("/"));
}

} // namespace

UserGuide::UserGuide(QByteArray installedCopy, Opener opener)
    : m_installedCopy(std::move(installedCopy)), m_opener(std::move(opener))
{
}

QByteArray UserGuide::installedCopyFor(const QByteArray &executable)
{
    const QByteArray folder = folderOf(executable);
    const QByteArray binFolder = "/" PLINARO_INSTALL_BINDIR;
    const QByteArray docFolder = PLINARO_INSTALL_DOCDIR;
    if (!folder.endsWith(binFolder))
        return folder + '/' + kFileName;
    if (docFolder.startsWith('/'))
        return docFolder + '/' + kFileName;
    return folder.chopped(binFolder.size()) + '/' + docFolder + '/' + kFileName;
}

UserGuide::Opener UserGuide::defaultOpener()
{
    return [](const QUrl &url, QObject *context, const std::function<void()> &failed) {
        const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (xdgOpen.isEmpty()) {
            if (!QDesktopServices::openUrl(url))
                failed();
            return;
        }
        // Without a viewer it answers at once with an error; where it waits for the viewer to
        // close, it may outlive the window, so it belongs to the application and tells only a
        // context still there.
        auto *process = new QProcess(QCoreApplication::instance());
        const QPointer<QObject> alive(context);
        const auto tellIfAlive = [alive, failed] {
            if (alive)
                failed();
        };
        QObject::connect(process, &QProcess::finished, process,
                         [process, tellIfAlive](int exitCode, QProcess::ExitStatus status) {
                             if (status != QProcess::NormalExit || exitCode != 0)
                                 tellIfAlive();
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, tellIfAlive](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             tellIfAlive();
                             process->deleteLater();
                         });
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(xdgOpen, {url.toString(QUrl::FullyEncoded)});
    };
}

void UserGuide::open(QObject *context, const std::function<void(const QString &)> &tell) const
{
    // A folder whose name the system no longer gives leaves the bare name.
    const QByteArray inWorkingFolder = nativePath(QFile::decodeName(kFileName));
    QByteArray guide = inWorkingFolder;
    if (!isThere(guide))
        guide = m_installedCopy;
    if (!isThere(guide)) {
        tell(MainTexts::kGuideMissing.arg(QFile::decodeName(inWorkingFolder),
                                          m_installedCopy.isEmpty()
                                              ? MainTexts::kNoInstalledGuide
                                              : QFile::decodeName(m_installedCopy)));
        return;
    }
    const QString shownName = QFile::decodeName(guide);
    m_opener(urlOf(guide), context,
             [tell, shownName] { tell(MainTexts::kNoPdfViewer.arg(shownName)); });
}

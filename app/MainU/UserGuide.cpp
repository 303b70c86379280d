#include "UserGuide.h"

#include "MainTexts.h"

#include "common/NativePath.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>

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
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

std::optional<QString> UserGuide::open() const
{
    // A folder whose name the system no longer gives leaves the bare name.
    const QByteArray inWorkingFolder = nativePath(QFile::decodeName(kFileName));
    QByteArray guide = inWorkingFolder;
    if (!isThere(guide))
        guide = m_installedCopy;
    if (!isThere(guide)) {
        return MainTexts::kGuideMissing.arg(QFile::decodeName(inWorkingFolder),
                                            m_installedCopy.isEmpty()
                                                ? MainTexts::kNoInstalledGuide
                                                : QFile::decodeName(m_installedCopy));
    }
    if (!m_opener(urlOf(guide)))
        return MainTexts::kNoPdfViewer.arg(QFile::decodeName(guide));
    return std::nullopt;
}

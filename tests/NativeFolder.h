#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// A folder inside parent whose name is given as the disk holds it, byte for byte, so that it can
// be one Qt has no name for (a Latin-1 name, say). QTemporaryDir cannot name what is inside such
// a folder: this one removes the files it was told of, then itself, leaving it first if it is
// the working folder.
class NativeFolder
{
public:
    NativeFolder(const QString &parent, const QByteArray &name, QList<QByteArray> files)
        : m_path(QFile::encodeName(parent) + '/' + name), m_files(std::move(files))
    {
        m_made = ::mkdir(m_path.constData(), 0755) == 0;
    }
    ~NativeFolder()
    {
        QDir::setCurrent(QDir::tempPath());
        for (const QByteArray &file : m_files)
            ::unlink(filePath(file).constData());
        ::rmdir(m_path.constData());
    }
    NativeFolder(const NativeFolder &) = delete;
    NativeFolder &operator=(const NativeFolder &) = delete;

    bool isMade() const { return m_made; }
    const QByteArray &path() const { return m_path; }
    QByteArray filePath(const QByteArray &file) const { return m_path + '/' + file; }

private:
    QByteArray m_path;
    QList<QByteArray> m_files;
    bool m_made = false;
};

#pragma once

#include "Errors.h"
#include "FileFailure.h"

#include <QByteArray>
#include <QString>

// A whole file could not be written; the file of that name, if any, is left as it was.
class FileWriteError : public PlinaroError
{
public:
    FileWriteError(const QString &path, const FileFailure &failure)
        : PlinaroError(("cannot write " + path).toStdString()), m_path(path), m_failure(failure)
    {
    }
    const QString &path() const { return m_path; }
    const FileFailure &failure() const { return m_failure; }

private:
    QString m_path;
    FileFailure m_failure;
};

// Writes a whole file so that the file of that name is either the old one or the new one, whole,
// whatever happens meanwhile (a full disk, a file-size limit, a kill, a power cut): the bytes go
// to a temporary file in the same folder, each write's count checked, then fsync, rename over the
// target and fsync of the folder. A link is written where it leads; an old file's permissions are
// kept. Any failure throws FileWriteError with its cause and removes the temporary file.
class WholeFileWriter
{
public:
    explicit WholeFileWriter(const QString &path);
    // The file by the bytes the system names it (a folder whose name is not UTF-8), no link
    // followed; errors name it as Qt decodes it.
    static WholeFileWriter native(const QByteArray &name) { return WholeFileWriter(name, 0); }
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    void write(const char *data, qsizetype size);
    void write(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }
    // The new file takes the name; without it the destructor throws the new bytes away.
    void commit();

    const QString &path() const { return m_path; }

private:
    WholeFileWriter(const QByteArray &target, int);
    void openTemporary();
    [[noreturn]] void fail(const FileFailure &failure);
    void discard();

    QString m_path; // as the caller named it: the error names it so
    QByteArray m_target; // the file the name leads to
    QByteArray m_temporary;
    int m_fd = -1;
};

// The same for bytes already in memory.
void writeWholeFile(const QString &path, const QByteArray &bytes);
void writeWholeNativeFile(const QByteArray &name, const QByteArray &bytes);

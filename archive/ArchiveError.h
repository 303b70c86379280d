#pragma once

#include "common/Errors.h"

#include <QString>

// An I/O error of the archive file. code() is the number of the archive's own kind (100, 101, 103,
// or one above any errno for a full archive and a displaced file), or the operating system's
// errno when the system refused the operation.
class ArchiveError : public PlinaroError
{
public:
    enum Code {
        SystemError = 0, // the system refused: osError() says why
        ReadBeyondEnd = 100, // "Read beyond end of file"
        DiskFull = 101, // "Disk full": a write the system completed only in part
        NotOpen = 103, // "File not open"
        ArchiveFull = 1000000, // the archive holds its largest number of records already
        Displaced = 1000001, // the open file was moved, deleted or replaced: it is not at its path
        NotARegularFile = 1000002, // a pipe or a device stands under the archive's name
    };
    enum class Operation { Open, Read, Write };

    ArchiveError(Code code, Operation operation, const QString &path);
    static ArchiveError fromErrno(int osError, Operation operation, const QString &path);
    // A write the system completed only in part (101), with the errno it refused the rest with:
    // a full disk or a file-size limit, which the user is told apart; 0 when it named none.
    static ArchiveError partialWrite(int osError, const QString &path);
    // ArchiveFull for many records at once (an import): overLimit of them would go past it.
    static ArchiveError tooManyRecords(qint64 overLimit, const QString &path);

    Code kind() const { return m_code; }
    // The kind's number, or errno for a system refusal.
    int code() const { return m_code == SystemError ? m_osError : int(m_code); }
    Operation operation() const { return m_operation; }
    const QString &path() const { return m_path; }
    // errno for a system refusal or the cause of a partial write, 0 for the archive's own errors.
    int osError() const { return m_osError; }
    // The file a symbolic link in the archive's place leads to, when an open through the link
    // failed: the failure is the target's, so the link's own path would send the user to a folder
    // that is fine. Empty otherwise.
    const QString &linkTarget() const { return m_linkTarget; }
    void setLinkTarget(const QString &target) { m_linkTarget = target; }
    // For ArchiveFull of many records: how many would go past the limit; 0 for one record.
    qint64 overLimit() const { return m_overLimit; }

private:
    ArchiveError(Code code, Operation operation, const QString &path, int osError);

    Code m_code;
    Operation m_operation;
    QString m_path;
    int m_osError;
    QString m_linkTarget;
    qint64 m_overLimit = 0;
};

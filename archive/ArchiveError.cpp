#include "ArchiveError.h"

#include <cstring>

namespace {

std::string describe(ArchiveError::Code code, int osError)
{
    switch (code) {
    case ArchiveError::ReadBeyondEnd:
        return "Read beyond end of file";
    case ArchiveError::DiskFull:
        return "Disk full";
    case ArchiveError::NotOpen:
        return "File not open";
    case ArchiveError::ArchiveFull:
        return "The archive is full";
    case ArchiveError::Displaced:
        return "The archive file was moved or deleted";
    case ArchiveError::NotARegularFile:
        return "Not a regular file";
    case ArchiveError::SystemError:
        break;
    }
    return std::strerror(osError);
}

} // namespace

ArchiveError::ArchiveError(Code code, Operation operation, const QString &path)
    : ArchiveError(code, operation, path, 0)
{
}

ArchiveError ArchiveError::fromErrno(int osError, Operation operation, const QString &path)
{
    return ArchiveError(SystemError, operation, path, osError);
}

ArchiveError ArchiveError::partialWrite(int osError, const QString &path)
{
    return ArchiveError(DiskFull, Operation::Write, path, osError);
}

ArchiveError ArchiveError::tooManyRecords(qint64 overLimit, const QString &path)
{
    ArchiveError error(ArchiveFull, Operation::Write, path);
    error.m_overLimit = overLimit;
    return error;
}

ArchiveError::ArchiveError(Code code, Operation operation, const QString &path, int osError)
    : PlinaroError(describe(code, osError)), m_code(code), m_operation(operation), m_path(path),
      m_osError(osError)
{
}

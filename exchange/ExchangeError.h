#pragma once

#include "common/Errors.h"
#include "common/FileFailure.h"

#include <QString>

// A file to import that cannot be read as addresses, or an export that cannot be written.
// Nothing was stored or replaced when it is raised.
class ExchangeError : public PlinaroError
{
public:
    enum class Kind {
        CannotRead, // failure says why
        UnclosedQuote, // line: where the quote that is never closed opens
        CannotWrite, // failure says why
        WouldReplaceArchive, // the export's file is the archive it reads
        WouldReplaceSettings, // the export's file is settingsName(), one of the settings files
        TooLarge, // bytes(): the file's size, more than limit() the import can hold in memory
    };

    ExchangeError(Kind kind, const QString &path, FileFailure failure, int line = 0)
        : PlinaroError(("cannot exchange addresses with " + path).toStdString()), m_kind(kind),
          m_path(path), m_failure(failure), m_line(line)
    {
    }

    static ExchangeError tooLarge(const QString &path, qint64 bytes, qint64 limit)
    {
        ExchangeError error(Kind::TooLarge, path, {});
        error.m_bytes = bytes;
        error.m_limit = limit;
        return error;
    }

    static ExchangeError wouldReplaceSettings(const QString &path, const QString &settingsName)
    {
        ExchangeError error(Kind::WouldReplaceSettings, path, {});
        error.m_settingsName = settingsName;
        return error;
    }

    Kind kind() const { return m_kind; }
    qint64 bytes() const { return m_bytes; }
    qint64 limit() const { return m_limit; }
    const QString &path() const { return m_path; }
    const FileFailure &failure() const { return m_failure; }
    int line() const { return m_line; }
    const QString &settingsName() const { return m_settingsName; }

private:
    Kind m_kind;
    QString m_path;
    FileFailure m_failure;
    int m_line;
    qint64 m_bytes = 0;
    qint64 m_limit = 0;
    QString m_settingsName;
};

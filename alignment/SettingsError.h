#pragma once

#include "common/Errors.h"
#include "common/FileFailure.h"

#include <QString>

// The settings file could not be written. The old file, if any, is left as it was.
class SettingsError : public PlinaroError
{
public:
    enum class Kind {
        NotWritten, // failure() says why
        LineBreakInValue, // a value would break its line, and the file with it
    };

    SettingsError(const QString &path, const FileFailure &failure)
        : SettingsError(Kind::NotWritten, path, failure)
    {
    }
    static SettingsError lineBreakInValue(const QString &path)
    {
        return SettingsError(Kind::LineBreakInValue, path, {});
    }

    Kind kind() const { return m_kind; }
    const QString &path() const { return m_path; }
    const FileFailure &failure() const { return m_failure; }

private:
    SettingsError(Kind kind, const QString &path, const FileFailure &failure)
        : PlinaroError(("Unable to write to " + path).toStdString()), m_kind(kind), m_path(path),
          m_failure(failure)
    {
    }

    Kind m_kind;
    QString m_path;
    FileFailure m_failure;
};

#pragma once

#include "common/AlignmentSettings.h"
#include "common/Errors.h"

#include <QString>

// The settings file could not be written. The old file, if any, is left as it was.
class SettingsError : public PlinaroError
{
public:
    SettingsError(const QString &path, const QString &reason)
        : PlinaroError(("Unable to write to " + path).toStdString()), m_path(path), m_reason(reason)
    {
    }
    const QString &path() const { return m_path; }
    // Why, as the message the user reads tells it (for example "il file è di sola lettura").
    const QString &reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

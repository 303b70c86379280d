#pragma once

#include "common/Errors.h"

#include <QString>

#include <array>

// The four print offsets as the boxes Edit1..Edit4 and the keys EDIT1..EDIT4 hold them: texts,
// never validated until a print turns them into numbers.
struct AlignmentSettings
{
    std::array<QString, 4> values; // Edit1 (addressee down), Edit2 (addressee right),
                                   // Edit3 (sender down), Edit4 (sender right)

    static AlignmentSettings resetValues() { return {{QStringLiteral("15"), QStringLiteral("20"),
                                                      QStringLiteral("20"), QStringLiteral("20")}}; }
    bool operator==(const AlignmentSettings &other) const { return values == other.values; }
};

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

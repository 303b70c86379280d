#pragma once

#include "common/Errors.h"

#include <QString>

// A file to import that cannot be read as addresses, or an export that cannot be written.
// Nothing was stored or replaced when it is raised.
class ExchangeError : public PlinaroError
{
public:
    enum class Kind {
        CannotRead, // osError says why
        UnclosedQuote, // line: where the quote that is never closed opens
        CannotWrite, // osError says why
    };

    ExchangeError(Kind kind, const QString &path, int osError, int line = 0)
        : PlinaroError(("cannot exchange addresses with " + path).toStdString()), m_kind(kind),
          m_path(path), m_osError(osError), m_line(line)
    {
    }

    Kind kind() const { return m_kind; }
    const QString &path() const { return m_path; }
    int osError() const { return m_osError; }
    int line() const { return m_line; }

private:
    Kind m_kind;
    QString m_path;
    int m_osError;
    int m_line;
};

#pragma once

#include "common/Errors.h"

#include <QString>

// MODIFICA or CANCELLA cannot act on the line picked in the list.
class PickError : public PlinaroError
{
public:
    enum class Kind {
        // The line's number is the index of no record of the file: the archive may be damaged.
        NumberNamesNoRecord,
        // The record the pick loaded no longer carries the line's number where it was read.
        RecordChanged,
    };

    PickError(Kind kind, const QString &identifier)
        : PlinaroError(("record '" + identifier + "': "
                        + (kind == Kind::NumberNamesNoRecord ? "no record at that number"
                                                             : "changed since it was picked"))
                           .toStdString()),
          m_kind(kind), m_identifier(identifier)
    {
    }
    Kind kind() const { return m_kind; }
    const QString &identifier() const { return m_identifier; }

private:
    Kind m_kind;
    QString m_identifier;
};

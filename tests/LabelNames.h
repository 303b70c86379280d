#pragma once

// The labels by the names the report form gives them, so that tables of cases read as the form.

#include "common/EnvelopeLabels.h"

#include <QString>

#include <stdexcept>

inline QString nameOf(Label label)
{
    return QString::fromLatin1(EnvelopeLabels::row(label).name);
}

// Throws for a name that is no label's: a typo in a table of cases fails its row.
inline Label labelNamed(const QString &name)
{
    for (const LabelRow &row : kLabelRows) {
        if (name == QLatin1String(row.name))
            return row.label;
    }
    throw std::invalid_argument("no label named " + name.toStdString());
}

#pragma once

// The four offsets as the tests write them: a list of texts in the order of Allinea.ini's keys
// (EDIT1..EDIT4).

#include "common/AlignmentSettings.h"

#include <QStringList>

#include <algorithm>

inline AlignmentSettings settingsOf(const QStringList &values)
{
    AlignmentSettings settings;
    std::copy(values.begin(), values.end(), settings.values.begin());
    return settings;
}

inline QStringList valuesOf(const AlignmentSettings &settings)
{
    return {settings.values.begin(), settings.values.end()};
}

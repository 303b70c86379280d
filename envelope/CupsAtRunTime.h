#pragma once

#include <QLibrary>

// The program does not link libcups: linked, it and the nineteen libraries it needs would load at
// every start, while Qt's CUPS plugin loads it anyway once a print begins. Its functions are
// looked up when a print needs them; nothing when the library is missing.
template<typename Function> Function cupsFunction(const char *name)
{
    return reinterpret_cast<Function>(QLibrary::resolve(QStringLiteral("cups"), 2, name));
}

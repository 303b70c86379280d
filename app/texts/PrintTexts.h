#pragma once

#include <QString>

// The window shown while envelopes are printed.
namespace PrintTexts {

inline const QString kProgressTitle = QStringLiteral("Stampa in corso");
inline const QString kProgressPrinting = QStringLiteral("Stampa della busta in corso...");
inline const QString kProgressCancel = QStringLiteral("Annulla");
// %1: the envelope's number, %2: how many the job holds.
inline const QString kProgressPageOf = QStringLiteral("Busta %1 di %2");

} // namespace PrintTexts

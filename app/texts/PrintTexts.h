#pragma once

#include <QString>

// The window shown while envelopes are printed, and what a print asks about its printer.
namespace PrintTexts {

inline const QString kProgressTitle = QStringLiteral("Stampa in corso");
inline const QString kProgressPrinting = QStringLiteral("Stampa della busta in corso...");
inline const QString kProgressCancel = QStringLiteral("Annulla");
// %1: the envelope's number, %2: how many the job holds.
inline const QString kProgressPageOf = QStringLiteral("Busta %1 di %2");

// %1: the chosen printer, which the print service no longer has.
inline const QString kPrinterGone = QStringLiteral(
    "La stampante «%1» non c'è più. Stampare sulla stampante predefinita del sistema?");

} // namespace PrintTexts

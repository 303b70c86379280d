#pragma once

#include "common/EnvelopeFormat.h"
#include "common/EnvelopeLabels.h"

#include <QString>
#include <QStringList>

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

// A label whose text the printer's unprintable border would cut, in the preview and before a
// print: "Il mittente esce di 1,1 mm dall'area stampabile della stampante" (rounded up to the
// tenth), or for a line none of whose text it would ink, "La prima riga del mittente non
// verrebbe stampata".
QString labelOutside(Label label, double outsideMm, bool whole);
// The question before a print that the border would cut: each label's labelOutside text, then
// whether to print all the same.
QString cutQuestion(const QStringList &labelsOutside);
// The question for a paper the printer lacks, naming the printer, the format and its size.
QString paperQuestion(const QString &printer, const EnvelopeFormat &format);

} // namespace PrintTexts

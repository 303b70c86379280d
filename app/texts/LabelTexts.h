#pragma once

#include <QString>

// The words of the labels: ALTRO's item, the dialog "Etichette - PLINARO" and plinaro --labels.
namespace LabelTexts {

inline const QString kMenuItem = QStringLiteral("Stampa etichette...");
inline const QString kTitle = QStringLiteral("Etichette - PLINARO");
// %n: the addresses the labels are for.
inline QString addressCount(int count)
{
    return count == 1 ? QStringLiteral("1 indirizzo") : QStringLiteral("%1 indirizzi").arg(count);
}
inline const QString kSheet = QStringLiteral("Foglio:");
inline const QString kCustom = QStringLiteral("Personalizzato");
inline const QString kColumns = QStringLiteral("Colonne:");
inline const QString kRows = QStringLiteral("Righe:");
inline const QString kWidth = QStringLiteral("Larghezza:");
inline const QString kHeight = QStringLiteral("Altezza:");
inline const QString kTop = QStringLiteral("Margine in alto:");
inline const QString kLeft = QStringLiteral("Margine a sinistra:");
inline const QString kPitchX = QStringLiteral("Passo orizzontale:");
inline const QString kPitchY = QStringLiteral("Passo verticale:");
inline const QString kMmSuffix = QStringLiteral(" mm");
inline const QString kFirstFree = QStringLiteral("Prima etichetta libera:");
inline const QString kFirstFreeRowColumn = QStringLiteral("riga %1, colonna %2");
inline const QString kShift = QStringLiteral("Spostamento del foglio:");
inline const QString kShiftX = QStringLiteral("orizzontale");
inline const QString kShiftY = QStringLiteral("verticale");
inline const QString kWithSender = QStringLiteral("Stampa anche il mittente");
inline const QString kPrint = QStringLiteral("Stampa");
inline const QString kSavePdf = QStringLiteral("Salva PDF...");
inline const QString kOutline = QStringLiteral("Foglio di prova");
inline const QString kClose = QStringLiteral("Chiudi");
inline const QString kPreviousPage = QStringLiteral("< Foglio precedente");
inline const QString kNextPage = QStringLiteral("Foglio successivo >");
// %1: the sheet shown, %2: how many there are.
inline const QString kPageOf = QStringLiteral("Foglio %1 di %2");
inline const QString kSavePdfCaption = QStringLiteral("Salva le etichette in PDF");
inline const QString kSaveOutlineCaption = QStringLiteral("Salva il foglio di prova in PDF");
inline const QString kPdfFilter = QStringLiteral("Documenti PDF (*.pdf)");
inline const QString kDefaultPdfName = QStringLiteral("etichette.pdf");
// %1: the sheet's size, %2: its product ("2 × 7, 99,1 × 38,1 mm — Avery L7163").
inline const QString kSheetWithProduct = QStringLiteral("%1 — %2");
inline const QString kSheetSize = QStringLiteral("%1 × %2, %3 × %4 mm");
// %1: the blocks that do not fit, one a line.
inline const QString kBlocksTooLargeQuestion = QStringLiteral(
    "Questi indirizzi non entrano nella loro etichetta neanche con il carattere a 8 punti:\n"
    "%1\n\nStampare lo stesso?");
inline const QString kTemplatesRefused = QStringLiteral("Modelli non letti: %1");

// plinaro --labels. %1: labels, %2: sheets, %3: the file.
inline QString written(int labels, int sheets, const QString &file)
{
    return QStringLiteral("%1 su %2 in %3")
        .arg(labels == 1 ? QStringLiteral("1 etichetta")
                         : QStringLiteral("%1 etichette").arg(labels),
             sheets == 1 ? QStringLiteral("1 foglio") : QStringLiteral("%1 fogli").arg(sheets),
             file);
}
// %1: the block's first line.
inline const QString kBlockTooLarge
    = QStringLiteral("l'indirizzo \"%1\" non entra nell'etichetta neanche a 8 punti");
// The name plinaro --labels takes for the sheet of "Personalizzato".
inline const QString kCustomSheetName = QStringLiteral("personalizzato");

} // namespace LabelTexts

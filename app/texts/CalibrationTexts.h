#pragma once

#include <QString>

// The calibration sheet (PROVA) and its dialog.
namespace CalibrationTexts {

inline const QString kProvaTitle = QStringLiteral("Prova - PLINARO");
inline const QString kProvaIntro = QStringLiteral(
    "Sul foglio di prova stampato, misurare con un righello la distanza del centro di ogni croce "
    "dal bordo sinistro e dal bordo in alto del foglio, in millimetri (per esempio 52,6). Senza "
    "righello: piegare il foglio a metà, bordo sinistro sul destro, e leggere dove la piega "
    "taglia la scala in alto; poi bordo in alto su quello in basso, e leggere la scala a "
    "sinistra. Salva conserva le correzioni per la stampante scelta.");
// %1 the block, %2 and %3 where its cross was meant to be.
inline const QString kProvaCross
    = QStringLiteral("%1 (croce prevista a sinistra %2 mm, alto %3 mm)");
inline const QString kProvaFromLeft = QStringLiteral("dal bordo sinistro");
inline const QString kProvaFromTop = QStringLiteral("dal bordo in alto");
inline const QString kProvaFoldGroup = QStringLiteral("Oppure, senza righello: la piega");
inline const QString kProvaFoldAcross = QStringLiteral("piega sinistra su destra");
inline const QString kProvaFoldDown = QStringLiteral("piega alto su basso");
inline const QString kProvaSave = QStringLiteral("Salva");
inline const QString kProvaCancel = QStringLiteral("Annulla");
inline const QString kProvaWaiting
    = QStringLiteral("Scrivere le quattro distanze, o le due letture della piega.");
// %1..%4 the four offsets the readings give, in the boxes' order.
inline const QString kProvaResult = QStringLiteral(
    "Nuove correzioni: indirizzo %1 in verticale e %2 in orizzontale, mittente %3 in verticale "
    "e %4 in orizzontale.");
// The sheet's own words.
inline const QString kSheetAddressee = QStringLiteral("Indirizzo");
inline const QString kSheetSender = QStringLiteral("Mittente");
// %1 and %2 the distances from the paper's left and top edges, with one decimal.
inline const QString kSheetPlace = QStringLiteral("sinistra %1 mm, alto %2 mm");
inline const QString kSheetFoldAcross = QStringLiteral("mm: piegare sinistra su destra");
inline const QString kSheetFoldDown = QStringLiteral("mm: piegare alto su basso");
inline const QString kProvaSavePdf = QStringLiteral("Salva PDF del foglio...");
inline const QString kProvaPdfName = QStringLiteral("Foglio di prova.pdf");
inline const QString kProvaPdfCaption = QStringLiteral("Salva il foglio di prova in PDF");
inline const QString kOffsetNames[4] = {
    QStringLiteral("La correzione verticale dell'indirizzo"),
    QStringLiteral("La correzione orizzontale dell'indirizzo"),
    QStringLiteral("La correzione verticale del mittente"),
    QStringLiteral("La correzione orizzontale del mittente"),
};
// %1 the offset's name, %2 its value, %3 and %4 its box's range.
inline const QString kOffsetOutOfRange = QStringLiteral(
    "%1 sarà %2, fuori dall'intervallo delle frecce (da %3 a %4): viene salvata così e la "
    "stampa la usa.");

} // namespace CalibrationTexts

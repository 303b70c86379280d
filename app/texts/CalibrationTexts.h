#pragma once

#include <QString>

// The calibration sheet (PROVA) and its dialog.
namespace CalibrationTexts {

inline const QString kProvaTitle = QStringLiteral("Prova - PLINARO");
inline const QString kProvaIntro = QStringLiteral(
    "Sul foglio di prova stampato, leggere sui righelli dove è finito il centro di ogni croce, in "
    "millimetri dal bordo sinistro e dal bordo in alto. Con OK le correzioni che portano ogni "
    "blocco al suo posto vanno nelle caselle; Salva le conserva.");
// %1 the block, %2 and %3 where its cross was meant to be.
inline const QString kProvaCross
    = QStringLiteral("%1 (prevista a %2 mm da sinistra, %3 mm dall'alto)");
inline const QString kProvaFromLeft = QStringLiteral("da sinistra");
inline const QString kProvaFromTop = QStringLiteral("dall'alto");
inline const QString kProvaSavePdf = QStringLiteral("Salva PDF del foglio...");
inline const QString kProvaPdfName = QStringLiteral("Foglio di prova.pdf");
inline const QString kProvaPdfCaption = QStringLiteral("Salva il foglio di prova in PDF");
inline const QString kOffsetNames[4] = {
    QStringLiteral("La correzione verticale dell'indirizzo"),
    QStringLiteral("La correzione orizzontale dell'indirizzo"),
    QStringLiteral("La correzione verticale del mittente"),
    QStringLiteral("La correzione orizzontale del mittente"),
};
// %1 the offset's name, %2 the value the block needs, %3 the largest value, %4 the value set,
// %5 the millimetres the block stays off.
inline const QString kOffsetOutOfRange = QStringLiteral(
    "%1 dovrebbe essere %2, ma va da 0 a %3: è messa a %4 e il blocco resta %5 mm fuori posto. "
    "Spostare la busta nella stampante, o la guida del foglio, e stampare una nuova prova.");

} // namespace CalibrationTexts

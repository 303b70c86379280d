#pragma once

#include <QString>

// The texts of the strip below the archive list and of the windows it opens (the envelope's
// format, the preview, the calibration sheet), in one place so they can be checked against them.
namespace WindowTexts {

inline const QString kCercaCaption = QStringLiteral("Cerca");
inline const QString kCercaHint = QStringLiteral("Cerca nell'archivio");
inline const QString kAnteprimaCaption = QStringLiteral("ANTEPRIMA");
inline const QString kAnteprimaHint = QStringLiteral("Mostra la busta prima di stamparla");
inline const QString kBustaCaption = QStringLiteral("BUSTA");
inline const QString kBustaHint = QStringLiteral("Formato della busta e verso di stampa");
inline const QString kProvaCaption = QStringLiteral("PROVA");
inline const QString kProvaHint = QStringLiteral("Stampa un foglio di prova con i righelli");
inline const QString kAltroCaption = QStringLiteral("ALTRO");
inline const QString kAltroHint = QStringLiteral("Importa, esporta, salva in PDF");

} // namespace WindowTexts

#pragma once

#include <QString>

// The strip below the archive list: its buttons' captions and hints.
namespace StripTexts {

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

} // namespace StripTexts

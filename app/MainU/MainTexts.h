#pragma once

#include <QString>

// Every text the main window shows of its own, in one place so it can be checked against the
// window.
namespace MainTexts {

inline const QString kCaption = QStringLiteral("PLINARO              by Tolvide");
inline const QString kDigitsOnly = QStringLiteral("Accetto solo valori numerici !!");
inline const QString kConfirmDelete = QStringLiteral("Vuoi cancellare il record selsezionato ?");
inline const QString kNothingToPrint = QStringLiteral(
    "..ERRORE.. !!\r  Impossibile stampare il bollettino,\r  non sono stati caricati i dati !");

} // namespace MainTexts

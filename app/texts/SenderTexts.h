#pragma once

#include <QString>

// The words of ALTRO's "Mittente predefinito..." and its dialog.
namespace SenderTexts {

inline const QString kMenuItem = QStringLiteral("Mittente predefinito...");
inline const QString kTitle = QStringLiteral("Mittente predefinito - PLINARO");
inline const QString kExplanation
    = QStringLiteral("Il mittente che la finestra scrive nei suoi riquadri ogni volta che li "
                     "svuota (dopo SALVA, MODIFICA, CANCELLA e all'avvio). Lasciato vuoto, i "
                     "riquadri del mittente si svuotano come gli altri.");
inline const QString kFirstLine = QStringLiteral("Prima riga:");
inline const QString kSecondLine = QStringLiteral("Seconda riga:");
inline const QString kStreet = QStringLiteral("Via:");
inline const QString kPostalCode = QStringLiteral("CAP:");
inline const QString kTown = QStringLiteral("Località:");
inline const QString kTakeFromWindow = QStringLiteral("Prendi il mittente dalla finestra");
inline const QString kClear = QStringLiteral("Svuota");
inline const QString kSave = QStringLiteral("Salva");
inline const QString kCancel = QStringLiteral("Annulla");

} // namespace SenderTexts

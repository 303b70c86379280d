#pragma once

#include <QString>

// The printer, the envelope's format and the way the page is turned (BUSTA).
namespace BustaTexts {

inline const QString kBustaTitle = QStringLiteral("Stampante e busta - PLINARO");
inline const QString kPrinterGroup = QStringLiteral("Stampante");
inline const QString kSystemDefaultPrinter = QStringLiteral("Stampante predefinita del sistema");
// After the name of the print service's default printer, and of a chosen one it no longer has.
inline const QString kDefaultPrinterMark = QStringLiteral("%1 (predefinita)");
inline const QString kMissingPrinterMark = QStringLiteral("%1 (non trovata)");
inline const QString kFormatGroup = QStringLiteral("Formato");
inline const QString kCustomWidth = QStringLiteral("Larghezza");
inline const QString kCustomHeight = QStringLiteral("Altezza");
inline const QString kMmSuffix = QStringLiteral(" mm");
inline const QString kCapitals = QStringLiteral("Indirizzo in maiuscolo");
inline const QString kCapitalsHint = QStringLiteral(
    "Stampa il destinatario in lettere maiuscole, come la posta preferisce; l'archivio tiene "
    "l'indirizzo come è stato scritto");
inline const QString kTurnGroup = QStringLiteral("Verso di stampa");
inline const QString kTurnPrinter = QStringLiteral("La stampante gira la pagina");
inline const QString kTurnLeft = QStringLiteral("Plinaro gira la pagina a sinistra");
inline const QString kTurnRight = QStringLiteral("Plinaro gira la pagina a destra");
// The printer's own turn when its driver does not say which way it turns.
inline const QString kTurnPrinterSentence = QStringLiteral(
    "La pagina va alla stampante orizzontale e la gira il suo driver: secondo il driver il "
    "mittente esce nell'angolo in basso a sinistra della busta, guardata come entra nella "
    "stampante, o in quello in alto a destra.");
// The printer's own turn on a printer whose driver turns the page anticlockwise, or clockwise.
inline const QString kTurnPrinterAnticlockwise = QStringLiteral(
    "La pagina va alla stampante orizzontale e la gira il suo driver: su questa stampante il "
    "mittente esce nell'angolo in basso a sinistra della busta, guardata come entra nella "
    "stampante.");
inline const QString kTurnPrinterClockwise = QStringLiteral(
    "La pagina va alla stampante orizzontale e la gira il suo driver: su questa stampante il "
    "mittente esce nell'angolo in alto a destra della busta, guardata come entra nella "
    "stampante.");
// After a format the chosen printer does not have.
inline const QString kPaperMissingMark = QStringLiteral(" (non disponibile su questa stampante)");
// The input tray: the printer's own choice first, then its trays in the driver's words.
inline const QString kTrayLabel = QStringLiteral("Alimentazione");
inline const QString kTrayAutomatic = QStringLiteral("Automatico");
inline const QString kTurnLeftSentence = QStringLiteral(
    "Plinaro gira la pagina di un quarto a sinistra: il mittente esce nell'angolo in basso a "
    "sinistra della busta, guardata come entra nella stampante, su ogni stampante.");
inline const QString kTurnRightSentence = QStringLiteral(
    "Plinaro gira la pagina di un quarto a destra: il mittente esce nell'angolo in alto a destra "
    "della busta, guardata come entra nella stampante, su ogni stampante.");
inline const QString kFeedDirection = QStringLiteral("entra");

inline const QString kCancel = QStringLiteral("Annulla");

} // namespace BustaTexts

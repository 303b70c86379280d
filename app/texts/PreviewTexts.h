#pragma once

#include <QString>

// The preview (ANTEPRIMA) and Salva PDF; a label outside the printable area is worded in
// PrintTexts, as before a print.
namespace PreviewTexts {

inline const QString kPreviewTitle = QStringLiteral("Anteprima - PLINARO");
inline const QString kRealSize = QStringLiteral("100 %");
inline const QString kRealSizeHint
    = QStringLiteral("La busta nelle sue misure reali sullo schermo (Ctrl+0)");
inline const QString kPreviewPrint = QStringLiteral("Stampa");
inline const QString kSavePdf = QStringLiteral("Salva PDF...");
inline const QString kSavePdfCaption = QStringLiteral("Salva la busta in PDF");
inline const QString kPdfFilter = QStringLiteral("Documenti PDF (*.pdf)");
inline const QString kPdfDefaultName = QStringLiteral("Busta");
inline const QString kPreviewClose = QStringLiteral("Chiudi");
// The page in words: %1 the format, %2 the turn, %3..%6 the four offsets.
inline const QString kPreviewWords = QStringLiteral(
    "%1, %2. Indirizzo: correzione verticale %3, orizzontale %4. Mittente: correzione "
    "verticale %5, orizzontale %6.");
inline const QString kTurnWordsPrinter = QStringLiteral("girata dalla stampante");
inline const QString kTurnWordsLeft = QStringLiteral("girata da Plinaro a sinistra");
inline const QString kTurnWordsRight = QStringLiteral("girata da Plinaro a destra");
inline const QString kOffsetsNotNumbers = QStringLiteral(
    " Le correzioni non sono tutte numeri: le etichette stanno al loro posto di partenza.");
inline const QString kOffsetsNotSaved = QStringLiteral(
    " Le correzioni mostrate non sono salvate: STAMPA usa quelle salvate (premere Salva).");
inline const QString kNoPrinterWords
    = QStringLiteral(" Nessuna stampante predefinita: il bordo non stampabile non è mostrato.");
} // namespace PreviewTexts

#pragma once

#include "common/EnvelopeLabels.h"

#include <QString>

// The preview (ANTEPRIMA), Salva PDF, a label outside the printable area, and the
// labels of the page in the words of the window's boxes.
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
// A label that falls outside the printable area, in the preview and before a print: %1 the
// label's name in words, %2 the millimetres.
inline const QString kLabelOutside
    = QStringLiteral("%1 esce di %2 mm dall'area stampabile della stampante");
// A line none of whose text the printer would ink: %1 the line in words.
inline const QString kLineNotPrinted = QStringLiteral("%1 non verrebbe stampata");
inline const QString kPrintAnyway = QStringLiteral(": stampare lo stesso?");
// The printer lacks the envelope's paper: %1 the printer, %2 the format and its millimetres.
inline const QString kPaperMissing = QStringLiteral(
    "La stampante «%1» non ha il formato %2: uscirebbe un foglio del formato predefinito della "
    "stampante e le righe finirebbero altrove. Stampare lo stesso?");
inline const QString kPrintAnywayAlone = QStringLiteral("Stampare lo stesso?");

// A label of the page as the user knows it from the window's boxes.
inline QString labelInWords(Label label)
{
    switch (label) {
    case Label::QRINTEST1:
        return QStringLiteral("La prima riga del destinatario");
    case Label::QRINTEST2:
        return QStringLiteral("La seconda riga del destinatario");
    case Label::QRVIADEST:
        return QStringLiteral("La via del destinatario");
    case Label::QRCAPDEST:
        return QStringLiteral("Il CAP del destinatario");
    case Label::QRCITTADEST:
        return QStringLiteral("La città del destinatario");
    case Label::QRPROV:
        return QStringLiteral("La provincia del destinatario");
    case Label::QRMITT1:
        return QStringLiteral("Il mittente");
    case Label::QRMITT2:
        return QStringLiteral("La seconda riga del mittente");
    case Label::QRVIA:
        return QStringLiteral("La via del mittente");
    case Label::QRCAP1:
    case Label::QRLOCAL:
        break;
    }
    return QStringLiteral("La località del mittente");
}

// A label of the page as a line of the envelope: "La prima riga del mittente".
inline QString lineInWords(Label label)
{
    switch (label) {
    case Label::QRINTEST1:
        return QStringLiteral("La prima riga del destinatario");
    case Label::QRINTEST2:
        return QStringLiteral("La seconda riga del destinatario");
    case Label::QRVIADEST:
        return QStringLiteral("La riga della via del destinatario");
    case Label::QRCAPDEST:
        return QStringLiteral("La riga del CAP del destinatario");
    case Label::QRCITTADEST:
        return QStringLiteral("La riga della città del destinatario");
    case Label::QRPROV:
        return QStringLiteral("La riga della provincia del destinatario");
    case Label::QRMITT1:
        return QStringLiteral("La prima riga del mittente");
    case Label::QRMITT2:
        return QStringLiteral("La seconda riga del mittente");
    case Label::QRVIA:
        return QStringLiteral("La riga della via del mittente");
    case Label::QRCAP1:
    case Label::QRLOCAL:
        break;
    }
    return QStringLiteral("La riga della località del mittente");
}

} // namespace PreviewTexts

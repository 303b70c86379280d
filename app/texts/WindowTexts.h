#pragma once

#include <QString>

#include <utility>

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

// The envelope's format (BUSTA).
inline const QString kBustaTitle = QStringLiteral("Busta - PLINARO");
inline const QString kFormatGroup = QStringLiteral("Formato");
inline const QString kFormatA4 = QStringLiteral("Foglio A4 orizzontale");
inline const QString kFormatDL = QStringLiteral("DL (220 × 110 mm)");
inline const QString kFormatC6 = QStringLiteral("C6 (162 × 114 mm)");
inline const QString kFormatC65 = QStringLiteral("C6/C5 (229 × 114 mm)");
inline const QString kFormatC5 = QStringLiteral("C5 (229 × 162 mm)");
inline const QString kFormatC4 = QStringLiteral("C4 (324 × 229 mm)");
inline const QString kFormatCustom = QStringLiteral("Personalizzato");
inline const QString kCustomWidth = QStringLiteral("Larghezza");
inline const QString kCustomHeight = QStringLiteral("Altezza");
inline const QString kMmSuffix = QStringLiteral(" mm");
inline const QString kTurnGroup = QStringLiteral("Verso di stampa");
inline const QString kTurnPrinter = QStringLiteral("La stampante gira la pagina");
inline const QString kTurnLeft = QStringLiteral("Plinaro gira la pagina a sinistra");
inline const QString kTurnRight = QStringLiteral("Plinaro gira la pagina a destra");
inline const QString kTurnPrinterSentence = QStringLiteral(
    "La pagina va alla stampante orizzontale e la gira il suo driver: con la maggior parte dei "
    "driver il mittente esce nell'angolo in basso a sinistra della busta, guardata come entra "
    "nella stampante; con alcuni nell'angolo in alto a destra.");
inline const QString kTurnLeftSentence = QStringLiteral(
    "Plinaro gira la pagina di un quarto a sinistra: il mittente esce nell'angolo in basso a "
    "sinistra della busta, guardata come entra nella stampante, su ogni stampante.");
inline const QString kTurnRightSentence = QStringLiteral(
    "Plinaro gira la pagina di un quarto a destra: il mittente esce nell'angolo in alto a destra "
    "della busta, guardata come entra nella stampante, su ogni stampante.");
inline const QString kFeedDirection = QStringLiteral("entra");

// The preview (ANTEPRIMA).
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
inline const QString kCustomWords = QStringLiteral("Busta di %1 × %2 mm");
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
inline const QString kPrintAnyway = QStringLiteral(": stampare lo stesso?");
inline const QString kPrintAnywayAlone = QStringLiteral("Stampare lo stesso?");

// The calibration sheet (PROVA).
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

// A label of the page as the user knows it from the window's boxes.
inline QString labelInWords(const QString &labelName)
{
    static const std::pair<const char *, const char *> kWords[] = {
        {"QRINTEST1", "La prima riga del destinatario"},
        {"QRINTEST2", "La seconda riga del destinatario"},
        {"QRVIADEST", "La via del destinatario"},
        {"QRCAPDEST", "Il CAP del destinatario"},
        {"QRCITTADEST", "La città del destinatario"},
        {"QRPROV", "La provincia del destinatario"},
        {"QRMITT1", "Il mittente"},
        {"QRMITT2", "La seconda riga del mittente"},
        {"QRVIA", "La via del mittente"},
        {"QRCAP1", "La località del mittente"},
        {"QRLOCAL", "La località del mittente"},
    };
    for (const auto &[name, words] : kWords) {
        if (labelName == QLatin1String(name))
            return QString::fromUtf8(words);
    }
    return labelName;
}

} // namespace WindowTexts

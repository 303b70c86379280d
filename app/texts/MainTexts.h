#pragma once

#include <QString>

// Every text the main window shows of its own, in one place so it can be checked against the
// window: its caption, the captions and hints of its controls, what a screen reader calls them,
// and its messages. The texts of the errors a command raises are in ErrorTexts.cpp.
namespace MainTexts {

inline const QString kCaption = QStringLiteral("PLINARO              by Tolvide");

inline const QString kAddresseeTitle = QStringLiteral("DESTINATARIO");
inline const QString kAddresseeStreet = QStringLiteral("VIA");
inline const QString kAddresseeCity = QStringLiteral("CITTA'");
inline const QString kAddresseePostalCode = QStringLiteral("CAP");
inline const QString kAddresseeProvince = QStringLiteral("PROV.");

inline const QString kSenderTitle = QStringLiteral(" MITTENTE ");
inline const QString kSenderStreet = QStringLiteral("Via");
inline const QString kSenderPostalCode = QStringLiteral("CAP");
inline const QString kSenderTown = QStringLiteral("Località");

inline const QString kStampaCaption = QStringLiteral("STAMPA");
inline const QString kHelpCaption = QStringLiteral("HELP");
inline const QString kHelpHint = QStringLiteral("Istruzioni per l'uso");
inline const QString kMostraCaption = QStringLiteral("MOSTRA");
inline const QString kMostraHint = QStringLiteral("Mostra l'archivio");
inline const QString kSalvaCaption = QStringLiteral("SALVA");
inline const QString kSalvaHint = QStringLiteral("Salva l'indirizzo");
inline const QString kModificaCaption = QStringLiteral("MODIFICA");
inline const QString kModificaHint = QStringLiteral("Salva la modifica");
inline const QString kCancellaCaption = QStringLiteral("CANCELLA");
inline const QString kCancellaHint = QStringLiteral("Cancella l'indirizzo evidenziato");
inline const QString kChiudiCaption = QStringLiteral("CHIUDI");
inline const QString kResetCaption = QStringLiteral("Reset");
inline const QString kSalvaAlignmentCaption = QStringLiteral("Salva");
inline const QString kSalvaAlignmentHint = QStringLiteral("Salva l'allineamento");

inline const QString kAddresseeAlignmentTitle = QStringLiteral("Allineamento indirizzo");
inline const QString kSenderAlignmentTitle = QStringLiteral("  Allineamento mittente");
inline const QString kVerticalCorrection = QStringLiteral(" Correzione verticale");
inline const QString kHorizontalCorrection = QStringLiteral(" Correzione orizzont.");

// What a screen reader calls the boxes and the list: the window shows no label of their own for
// the name lines, and two boxes are labelled "CAP" alike.
inline const QString kINTEST1Name = QStringLiteral("Destinatario, prima riga");
inline const QString kINTEST2Name = QStringLiteral("Destinatario, seconda riga");
inline const QString kVIADESTName = QStringLiteral("Destinatario, via");
inline const QString kCITTADESTName = QStringLiteral("Destinatario, città");
inline const QString kCAPDESTName = QStringLiteral("Destinatario, CAP");
inline const QString kPROVName = QStringLiteral("Destinatario, provincia");
inline const QString kMITT1Name = QStringLiteral("Mittente, prima riga");
inline const QString kMITT2Name = QStringLiteral("Mittente, seconda riga");
inline const QString kVIAName = QStringLiteral("Mittente, via");
inline const QString kCAPName = QStringLiteral("Mittente, CAP");
inline const QString kLOCALName = QStringLiteral("Mittente, località");
inline const QString kEdit1Name = QStringLiteral("Allineamento indirizzo, correzione verticale");
inline const QString kEdit2Name = QStringLiteral("Allineamento indirizzo, correzione orizzontale");
inline const QString kEdit3Name = QStringLiteral("Allineamento mittente, correzione verticale");
inline const QString kEdit4Name = QStringLiteral("Allineamento mittente, correzione orizzontale");
inline const QString kListName = QStringLiteral("Archivio degli indirizzi");
// A spinner's arrows, after the box they step (%1: the box's name).
inline const QString kStepUpName = QStringLiteral("%1: aumenta");
inline const QString kStepDownName = QStringLiteral("%1: diminuisci");

inline const QString kDigitsOnly = QStringLiteral("Accetto solo valori numerici !!");
inline const QString kConfirmDelete = QStringLiteral("Vuoi cancellare il record selsezionato ?");
// Before a pick, CHIUDI or closing the window would drop what was typed in the boxes and not saved.
// %1: the addressee's first name line as typed.
inline const QString kUnsavedAddress = QStringLiteral(
    "L'indirizzo «%1» è stato modificato e non è stato salvato. Continuare senza salvarlo?");
inline const QString kUnsavedUnnamed = QStringLiteral(
    "L'indirizzo è stato modificato e non è stato salvato. Continuare senza salvarlo?");
// A button's hint with the key that presses it. %1: the hint; %2: the key.
inline const QString kHintWithKey = QStringLiteral("%1 (%2)");
// The keys as an Italian keyboard names them.
inline const QString kKeyDelete = QStringLiteral("Canc");
inline const QString kKeyEscape = QStringLiteral("Esc");
// A paste, a drop or a letter typed that a box's length cut. %1: the length; %2: what was left out.
inline const QString kCutAtCapacity = QStringLiteral("Al massimo %1 caratteri: «%2» non è entrato");
inline const QString kNothingToPrint = QStringLiteral(
    "..ERRORE.. !!\r  Impossibile stampare il bollettino,\r  non sono stati caricati i dati !");

// HELP. %1: the guide's full name in the working folder, %2: the installed copy's.
inline const QString kGuideMissing = QStringLiteral(
    "La guida LeggimiPrima.pdf non si trova.\n\nCercata in:\n%1\n%2\n\n"
    "Copiare LeggimiPrima.pdf nella cartella di lavoro, oppure installare di nuovo il "
    "programma.");
inline const QString kNoInstalledGuide = QStringLiteral("(nessuna copia installata)");
// %1: the guide's full name.
inline const QString kNoPdfViewer = QStringLiteral(
    "Non si è potuta aprire la guida:\n%1\n\n"
    "Per leggerla serve un programma che mostri i file PDF: installarne uno (per esempio "
    "Evince o Okular), poi premere di nuovo HELP.");

} // namespace MainTexts

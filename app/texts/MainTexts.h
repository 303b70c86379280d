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

// What the program answers on the command line, before any window opens.
namespace CommandLineTexts {

inline const QString kProgram = QStringLiteral("plinaro: ");
// %1: the options, one a line.
inline const QString kHelp = QStringLiteral(
    "Uso: plinaro [OPZIONE]... [CARTELLA]\n"
    "Stampa indirizzi su buste. Apre la finestra di Plinaro con CARTELLA come cartella di\n"
    "lavoro (la cartella corrente se non è indicata): lì sono l'archivio degli indirizzi\n"
    "indir.salvi e la guida LeggimiPrima.pdf.\n"
    "\n"
    "%1"
    "\n"
    "Gli scostamenti di stampa sono salvati in Allinea.ini nella cartella delle\n"
    "impostazioni dell'utente ($XDG_CONFIG_HOME/plinaro, di solito ~/.config/plinaro).\n"
    "\n"
    "Con --import o --export la finestra non si apre: il riepilogo va sullo standard\n"
    "output, ogni riga scartata con il suo motivo sullo standard error.\n"
    "\n"
    "Stato di uscita: 0 se tutto va bene (con --import: se il file è stato letto),\n"
    "1 se la cartella o il file non si possono usare (e nulla è stato salvato),\n"
    "2 se la riga di comando è sbagliata.\n");
inline const QString kUserDataHelp
    = QStringLiteral("usa come cartella di lavoro la cartella dei dati\n"
                     "                        dell'utente ($XDG_DATA_HOME/plinaro, di solito\n"
                     "                        ~/.local/share/plinaro), creandola se manca");
inline const QString kImportHelp
    = QStringLiteral("importa nell'archivio gli indirizzi di FILE (CSV o vCard)");
inline const QString kExportHelp
    = QStringLiteral("esporta gli indirizzi dell'archivio in FILE (vCard\n"
                     "                        se finisce in .vcf, altrimenti CSV)");
inline const QString kHelpHelp = QStringLiteral("mostra questo aiuto ed esce");
inline const QString kVersionHelp = QStringLiteral("mostra la versione ed esce");
// %1: the version.
inline const QString kVersion = QStringLiteral("plinaro %1\n");
inline const QString kShortUsage = QStringLiteral("Uso: plinaro [OPZIONE]... [CARTELLA]\n"
                                                  "Per maggiori informazioni: plinaro --help");

// %1: the argument as typed.
inline const QString kUnknownOption = QStringLiteral("opzione non riconosciuta: '%1'");
inline const QString kMissingValue = QStringLiteral("l'opzione '%1' richiede un argomento");
inline const QString kUnwantedValue = QStringLiteral("l'opzione '%1' non accetta argomenti");
inline const QString kExtraArgument
    = QStringLiteral("argomento di troppo: '%1' (si può indicare una sola cartella)");
inline const QString kOneExchange
    = QStringLiteral("si può indicare una sola opzione tra --import ed --export");
inline const QString kFolderAndUserData
    = QStringLiteral("--user-data e CARTELLA non si possono usare insieme");

// %1: the folder.
inline const QString kNoSuchFolder = QStringLiteral("la cartella '%1' non esiste");
inline const QString kNotAFolder = QStringLiteral("'%1' non è una cartella");
inline const QString kFolderUnreachable
    = QStringLiteral("non si può entrare nella cartella '%1': controllare i permessi");
inline const QString kCannotMakeDataFolder = QStringLiteral(
    "non si può creare la cartella dei dati '%1': controllare i permessi della cartella "
    "che la contiene");

} // namespace CommandLineTexts

// The window's texts for importing and exporting addresses.
namespace ExchangeTexts {

inline const QString kImportAction = QStringLiteral("Importa indirizzi...");
inline const QString kExportAction = QStringLiteral("Esporta indirizzi...");
inline const QString kPrintSelectedAction = QStringLiteral("Stampa le buste selezionate...");
inline const QString kImportFileCaption = QStringLiteral("Importa indirizzi");
inline const QString kImportFileFilter
    = QStringLiteral("Indirizzi (*.csv *.txt *.vcf);;Tutti i file (*)");
inline const QString kExportFileCaption = QStringLiteral("Esporta indirizzi");
inline const QString kExportFileFilter
    = QStringLiteral("CSV per fogli di calcolo (*.csv);;vCard per rubriche (*.vcf)");

inline const QString kDialogCaption = QStringLiteral("Importa indirizzi");
inline const QString kImportButton = QStringLiteral("Importa");
inline const QString kCancelButton = QStringLiteral("Annulla");
inline const QString kSeparatorLabel = QStringLiteral("Separatore:");
inline const QString kComma = QStringLiteral("virgola");
inline const QString kSemicolon = QStringLiteral("punto e virgola");
inline const QString kTab = QStringLiteral("tabulazione");
inline const QString kColumnsLabel = QStringLiteral("Colonne del file e campi in cui vanno:");
inline const QString kColumnHeader = QStringLiteral("Colonna");
inline const QString kTargetHeader = QStringLiteral("Campo");
inline const QString kPreviewLabel = QStringLiteral("Le prime righe come saranno salvate:");
inline const QString kLineHeader = QStringLiteral("Riga");
inline const QString kOutcomeHeader = QStringLiteral("Esito");
inline const QString kWillBeStored = QStringLiteral("sarà salvata");
inline const QString kIgnored = QStringLiteral("(non importare)");
inline const QString kFirstName = QStringLiteral("Nome (prima riga)");
inline const QString kMiddleName = QStringLiteral("Secondo nome (prima riga)");
inline const QString kLastName = QStringLiteral("Cognome (prima riga)");
// %1: the file, %2: how many rows or cards it holds.
inline const QString kCsvSummary = QStringLiteral("%1: %2 righe di indirizzi.");
inline const QString kVCardSummary = QStringLiteral("%1: %2 schede vCard.");
// %1: how many envelopes will print.
inline const QString kConfirmManyEnvelopes
    = QStringLiteral("Stampare %1 buste, una per ogni indirizzo selezionato?");
inline const QString kConfirmOneEnvelope
    = QStringLiteral("Stampare 1 busta, per l'unico indirizzo selezionato che ha un destinatario?");
// %1: the numbers of the selected records that have neither name line.
inline const QString kUnprintableSelected
    = QStringLiteral("Senza destinatario, non si stampano gli indirizzi %1.");
inline const QString kNothingSelectedToPrint
    = QStringLiteral("Nessuno degli indirizzi selezionati ha un destinatario da stampare.");
// %1: how many lines are selected.
inline const QString kOneLineToChange
    = QStringLiteral("Sono selezionate %1 righe: MODIFICA e CANCELLA agiscono su un indirizzo "
                     "alla volta. Selezionare solo la riga dell'indirizzo da modificare o "
                     "cancellare.");
// %1: how many more rows were skipped than the message lists.
inline const QString kMoreSkipped = QStringLiteral("... e altre %1 righe scartate.");

} // namespace ExchangeTexts

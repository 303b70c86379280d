#pragma once

#include "exchange/AddressImport.h"

#include <QString>

// The Italian words of importing and exporting addresses: ALTRO's items, the file choosers, the
// import dialog, the print of the selection, the summary and each skipped row (the window and the
// command line say the same). A file that cannot be read or written is an ExchangeError, worded in
// ErrorTexts.cpp.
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
// "Prima riga": a courtesy line above the name of the rows whose second name line is empty.
inline const QString kCourtesyLineLabel = QStringLiteral("Prima riga:");
inline const QString kNoCourtesyLine = QStringLiteral("nessuna");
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
inline const QString kCountry = QStringLiteral("Destinatario, stato (se estero)");
// %1: the file, %2: how many rows or cards it holds.
inline const QString kCsvSummary = QStringLiteral("%1: %2 righe di indirizzi.");
// A large table, of which the preview read the head alone.
inline const QString kCsvHeadSummary = QStringLiteral("%1: più di %2 righe di indirizzi.");
inline const QString kVCardSummary = QStringLiteral("%1: %2 schede vCard.");
// %1: how many envelopes will print.
inline const QString kConfirmManyEnvelopes
    = QStringLiteral("Stampare %1 buste, una per ogni indirizzo selezionato?");
inline const QString kConfirmOneEnvelope
    = QStringLiteral("Stampare 1 busta, per l'unico indirizzo selezionato con le due righe del "
                     "destinatario?");
// %1: the numbers of the selected records that lack a name line.
inline const QString kUnprintableSelected
    = QStringLiteral("Senza le due righe del destinatario, non si stampano gli indirizzi %1.");
inline const QString kNothingSelectedToPrint
    = QStringLiteral("Nessuno degli indirizzi selezionati ha le due righe del destinatario.");
// %1: how many lines are selected.
inline const QString kOneLineToChange
    = QStringLiteral("Sono selezionate %1 righe: MODIFICA e CANCELLA agiscono su un indirizzo "
                     "alla volta. Selezionare solo la riga dell'indirizzo da modificare o "
                     "cancellare.");
// %1: how many more rows were skipped than the message lists.
inline const QString kMoreSkipped = QStringLiteral("... e altre %1 righe scartate.");
// %1: how many more postal codes were completed than the message lists.
inline const QString kMoreCompleted = QStringLiteral("... e altri %1 CAP completati.");
// The name the export's file chooser proposes.
inline const QString kExportDefaultName = QStringLiteral("indirizzi.csv");

// "Lette 12 righe: 9 indirizzi salvati, 3 scartati (1 già nell'archivio)."
QString importSummary(const ImportOutcome &outcome);
// Why a row is not stored: "«Destinatario, CAP» non è un CAP di cinque cifre".
QString reason(const RowProblem &problem);
// "riga 4: ..." for one row that was not stored.
QString skippedRow(const SkippedRow &row);
// "CAP completato: 184 → 00184" (the sender's: "CAP mittente completato: ...").
QString completedCode(const CompletedPostalCode &code);
// "riga 4: CAP completato: 184 → 00184" for a row stored with its zeros back.
QString completedRow(const CompletedRow &row);
// The name of a field as the user knows it from the window.
QString fieldName(Field field);
QString exportSummary(int written, const QString &path);
// An import the archive refused midway: nothing was stored.
QString nothingStored(const QString &archiveText);

} // namespace ExchangeTexts

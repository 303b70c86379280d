#include "ErrorTexts.h"

#include "alignment/SettingsError.h"
#include "archive/AddressArchive.h"
#include "archive/ArchiveError.h"
#include "archive/PickError.h"
#include "common/Errors.h"
#include "common/FileFailure.h"
#include "common/WholeFile.h"
#include "envelope/PrintError.h"
#include "exchange/ExchangeError.h"
#include "labels/LabelError.h"

#include <QLocale>

#include <cerrno>
#include <cstring>

namespace {

const QString kNothingSelected
    = QStringLiteral("Non è stato selezionato niente da cancellare !\r  ");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Every cause of a failed file operation that the program can meet on its files, with what the
// user can do about it (a phrase that goes on with "e riprovare", "e riavviare Plinaro"...).
struct CauseText
{
    FileFailure failure;
    const char *cause;
    const char *remedy;
};

using Kind = FileFailure::Kind;

const CauseText kCauseTexts[] = {
    {FileFailure::system(ENOSPC), "disco pieno", "liberare spazio sul disco"},
    {FileFailure::system(EFBIG),
     "il file ha raggiunto la dimensione massima che il sistema consente",
     "chiedere all'amministratore del sistema di alzare il limite della dimensione dei file"},
    {FileFailure::system(EDQUOT), "lo spazio concesso all'utente su questo disco è esaurito",
     "liberare spazio tra i propri file o chiederne altro all'amministratore del sistema"},
    {FileFailure::system(EROFS), "il disco è di sola lettura",
     "rendere scrivibile il disco o usare una cartella su un altro disco"},
    {FileFailure::system(EACCES), "accesso negato",
     "controllare i permessi del file e della sua cartella"},
    {FileFailure::system(EPERM), "accesso negato",
     "controllare i permessi del file e della sua cartella"},
    {FileFailure::system(EIO), "errore del disco", "controllare il disco"},
    {FileFailure::system(ENOENT), "la cartella non esiste",
     "controllare che la cartella esista (un disco esterno va collegato)"},
    {FileFailure::system(ENOTDIR), "una parte del percorso non è una cartella",
     "controllare il percorso"},
    {FileFailure::system(EISDIR), "al suo posto c'è una cartella",
     "spostare o rinominare quella cartella"},
    {FileFailure::system(ELOOP), "i collegamenti simbolici del percorso rimandano l'uno all'altro",
     "correggere i collegamenti simbolici del percorso"},
    {FileFailure::system(ENAMETOOLONG), "il percorso è troppo lungo",
     "usare una cartella dal percorso più corto"},
    {FileFailure::system(EMFILE), "troppi file aperti", "chiudere i programmi che non servono"},
    {FileFailure::system(ENFILE), "troppi file aperti", "chiudere i programmi che non servono"},
    {{Kind::NotARegularFile},
     "non è un file normale",
     "spostare o rinominare ciò che porta quel nome"},
    {{Kind::ReadOnlyFile}, "il file è di sola lettura", "rendere scrivibile il file"},
    {{Kind::FolderTakesNoFile},
     "non si può creare un file nella cartella",
     "controllare che la cartella sia scrivibile"},
    {{Kind::NotReplaced},
     "il file non si può sostituire",
     "controllare che la cartella sia scrivibile"},
    {{Kind::WriteFailed}, "la scrittura non è riuscita", "controllare il disco"},
};

const CauseText *causeTextOf(const FileFailure &failure)
{
    for (const CauseText &text : kCauseTexts) {
        if (text.failure == failure)
            return &text;
    }
    return nullptr;
}

QString causeOf(const FileFailure &failure)
{
    if (const CauseText *text = causeTextOf(failure))
        return QString::fromUtf8(text->cause);
    return QStringLiteral("%1 (errore %2)")
        .arg(QString::fromLocal8Bit(std::strerror(failure.osError)))
        .arg(failure.osError);
}

// What to do, as the start of a sentence ("Liberare spazio sul disco").
QString remedyOf(const FileFailure &failure, bool sentence = true)
{
    const CauseText *text = causeTextOf(failure);
    QString remedy = QString::fromUtf8(text ? text->remedy : "controllare il disco");
    if (sentence)
        remedy[0] = remedy[0].toUpper();
    return remedy;
}

// The words for the errno of a failed system call.
QString systemCause(int osError)
{
    return causeOf(FileFailure::system(osError));
}

FileFailure failureOf(const ArchiveError &error)
{
    switch (error.kind()) {
    case ArchiveError::DiskFull: // a write the system completed only in part
        return FileFailure::system(error.osError() != 0 ? error.osError() : ENOSPC);
    case ArchiveError::NotARegularFile:
        return {Kind::NotARegularFile};
    default:
        return FileFailure::system(error.osError());
    }
}

QString archiveText(const ArchiveError &error)
{
    switch (error.kind()) {
    case ArchiveError::ArchiveFull:
        if (error.overLimit() > 0)
            return QStringLiteral("Archivio pieno: indir.salvi può tenere al massimo %1 "
                                  "indirizzi, contando anche quelli cancellati, e %2 delle righe "
                                  "da importare andrebbero oltre il massimo.")
                .arg(QLocale(QLocale::Italian).toString(AddressArchive::kMaxRecords),
                     QLocale(QLocale::Italian).toString(error.overLimit()));
        // Deleted records keep their places, so only MODIFICA can make room for another pair;
        // the user must know that picking a line replaces what the boxes hold.
        return QStringLiteral("Archivio pieno: indir.salvi ha già %1 indirizzi, il massimo, "
                              "contando anche quelli cancellati; l'indirizzo non è stato salvato. "
                              "Per metterlo al posto di un indirizzo che non serve più: "
                              "selezionare quella riga nell'elenco, riscrivere l'indirizzo e "
                              "premere MODIFICA.")
            .arg(QLocale(QLocale::Italian).toString(AddressArchive::kMaxRecords));
    case ArchiveError::NotOpen:
        return QStringLiteral("L'archivio %1 non è aperto: i comandi dell'archivio non sono "
                              "disponibili. Controllare la cartella e riavviare Plinaro.")
            .arg(error.path());
    case ArchiveError::Displaced:
        return QStringLiteral("L'archivio %1 è stato spostato, cancellato o sostituito mentre "
                              "Plinaro era aperto: la modifica non è stata scritta. Chiudere e "
                              "riavviare Plinaro.")
            .arg(error.path());
    case ArchiveError::ReadBeyondEnd:
        return QStringLiteral("L'indirizzo richiesto non è più nell'archivio indir.salvi. "
                              "Premere MOSTRA per aggiornare l'elenco.");
    default:
        break;
    }
    const FileFailure failure = failureOf(error);
    switch (error.operation()) {
    case ArchiveError::Operation::Open: {
        // The archive is opened once, at the start; the window goes on without it.
        const QString where = error.linkTarget().isEmpty()
            ? error.path()
            : QStringLiteral("%1, collegamento a %2").arg(error.path(), error.linkTarget());
        return QStringLiteral("Impossibile aprire o creare l'archivio indir.salvi (%1): %2. La "
                              "stampa funziona lo stesso; per usare l'archivio %3 e riavviare "
                              "Plinaro.")
            .arg(where, causeOf(failure), remedyOf(failure, false));
    }
    case ArchiveError::Operation::Read:
        return QStringLiteral("Impossibile leggere l'archivio indir.salvi: %1. %2 e riprovare.")
            .arg(causeOf(failure), remedyOf(failure));
    case ArchiveError::Operation::Write:
        break;
    }
    return QStringLiteral("Impossibile scrivere l'archivio indir.salvi: %1. %2 e riprovare.")
        .arg(causeOf(failure), remedyOf(failure));
}

QString conversionText(const ConversionError &error)
{
    if (error.source() == ConversionError::Source::AlignmentValue)
        return QStringLiteral("Valore di allineamento non valido: %1. Premere Reset e poi Salva.")
            .arg(quoted(error.text()));
    // The number comes from the record itself: listing it again brings the same number back.
    return QStringLiteral("La riga selezionata non porta un numero di indirizzo valido: %1. "
                          "Questo indirizzo non si può modificare né cancellare: per averne una "
                          "copia corretta selezionarlo e premere SALVA.")
        .arg(quoted(error.text()));
}

QString pickText(const PickError &error)
{
    // The number comes from the record itself, as for a number that cannot be read.
    if (error.kind() == PickError::Kind::NumberNamesNoRecord)
        return QStringLiteral("Il numero %1 della riga selezionata non indica nessun indirizzo di "
                              "questo archivio, che potrebbe essere danneggiato. Questo "
                              "indirizzo non si può modificare né cancellare: per averne una "
                              "copia corretta selezionarlo e premere SALVA.")
            .arg(quoted(error.identifier()));
    return QStringLiteral("L'indirizzo selezionato è stato cambiato nell'archivio indir.salvi "
                          "dopo che è stato scelto, forse da un'altra copia di Plinaro: non è "
                          "stato scritto niente. Premere MOSTRA e selezionarlo di nuovo.");
}

QString settingsText(const SettingsError &error)
{
    if (error.kind() == SettingsError::Kind::LineBreakInValue)
        return QStringLiteral("Impossibile salvare l'allineamento in %1: un valore contiene un "
                              "ritorno a capo. Premere Reset e poi Salva.")
            .arg(error.path());
    return QStringLiteral("Impossibile salvare l'allineamento in %1: %2. %3 e premere di nuovo "
                          "Salva.")
        .arg(error.path(), causeOf(error.failure()), remedyOf(error.failure()));
}

QString refusalText(const PrintError &error)
{
    switch (error.refusal()) {
    case PrintError::Refusal::NotAccepting:
        return QStringLiteral("la stampante %1 non accetta stampe").arg(error.printer());
    case PrintError::Refusal::NoSuchPrinter:
        return QStringLiteral("la stampante %1 non esiste più").arg(error.printer());
    case PrintError::Refusal::NotAllowed:
        return QStringLiteral("l'utente non può stampare su %1").arg(error.printer());
    case PrintError::Refusal::ServiceBusy:
        return QStringLiteral("il servizio di stampa non risponde");
    case PrintError::Refusal::ServiceFailed:
        return QStringLiteral("il servizio di stampa si è fermato o ha avuto un errore");
    case PrintError::Refusal::Other:
        break;
    }
    QString text = QStringLiteral("la stampante %1 ha rifiutato la stampa (errore 0x%2")
                       .arg(error.printer())
                       .arg(error.ippStatus(), 4, 16, QLatin1Char('0'));
    if (!error.ippMessage().isEmpty())
        text += QStringLiteral(": ") + error.ippMessage();
    return text + QLatin1Char(')');
}

QString printText(const PrintError &error)
{
    switch (error.kind()) {
    case PrintError::Kind::NoDefaultPrinter:
        return QStringLiteral(
            "Nessuna stampante predefinita: installare una stampante e riprovare.");
    case PrintError::Kind::PrinterGone:
        return QStringLiteral(
                   "La stampante «%1» non c'è più. La busta non è stata inviata: scegliere "
                   "un'altra stampante con BUSTA, poi premere di nuovo STAMPA.")
            .arg(error.printer());
    case PrintError::Kind::SpoolerSilent:
        return QStringLiteral(
                   "Impossibile stampare: il servizio di stampa non risponde (nessuna risposta "
                   "da %1 entro %2 secondi). La busta non è stata inviata: controllare che il "
                   "servizio di stampa (CUPS) sia in funzione, poi premere di nuovo STAMPA.")
            .arg(error.server())
            .arg(error.seconds());
    case PrintError::Kind::QueueStopped:
        return QStringLiteral(
                   "Impossibile stampare: la stampante %1 è ferma e terrebbe la busta in coda. "
                   "La busta non è stata inviata: riattivare la stampante nelle impostazioni "
                   "delle stampanti, poi premere di nuovo STAMPA.")
            .arg(error.printer());
    case PrintError::Kind::JobRefused:
        return QStringLiteral(
                   "Impossibile stampare: il sistema di stampa non ha accettato la busta "
                   "(%1). Controllare la stampante e riprovare.")
            .arg(refusalText(error));
    case PrintError::Kind::PageNotWritten:
        break;
    }
    return QStringLiteral(
               "Impossibile stampare: la busta non si è potuta preparare (il file "
               "temporaneo in %1 non è stato scritto per intero: %2). La busta non è stata "
               "inviata: liberare spazio sul disco, poi premere di nuovo STAMPA.")
        .arg(error.path(), systemCause(error.osError()));
}

// A whole file (a PDF, the calibration sheet) that could not take its name.
QString fileWriteText(const FileWriteError &error)
{
    return QStringLiteral("Impossibile scrivere il file %1: %2. Un file già presente con quel "
                          "nome è rimasto com'era. %3 e riprovare.")
        .arg(error.path(), causeOf(error.failure()), remedyOf(error.failure()));
}

QString exchangeText(const ExchangeError &error)
{
    switch (error.kind()) {
    case ExchangeError::Kind::CannotRead: {
        const FileFailure &failure = error.failure();
        const QString cause = failure == FileFailure::system(ENOENT)
            ? QStringLiteral("il file non esiste")
            : causeOf(failure);
        return QStringLiteral("Impossibile leggere il file %1: %2. Nessun indirizzo è stato "
                              "importato.")
            .arg(error.path(), cause);
    }
    case ExchangeError::Kind::UnclosedQuote:
        return QStringLiteral("Il file %1 non si può leggere: le virgolette aperte alla riga %2 "
                              "non vengono mai chiuse. Nessun indirizzo è stato importato.")
            .arg(error.path())
            .arg(error.line());
    case ExchangeError::Kind::TooLarge:
        return QStringLiteral("Il file %1 è troppo grande per essere importato in una volta "
                              "(%2 MB; con la memoria di questo computer al massimo %3 MB). "
                              "Nessun indirizzo è stato importato: dividere il file in file più "
                              "piccoli e importarli uno alla volta.")
            .arg(error.path(),
                 QLocale(QLocale::Italian).toString((error.bytes() + (1 << 20) - 1) >> 20),
                 QLocale(QLocale::Italian).toString(error.limit() >> 20));
    case ExchangeError::Kind::WouldReplaceArchive:
        return QStringLiteral("Impossibile esportare in %1: è l'archivio degli indirizzi "
                              "(indir.salvi), che l'esportazione sostituirebbe. Il file non è "
                              "stato esportato e l'archivio è rimasto com'era. Scegliere un altro "
                              "nome di file.")
            .arg(error.path());
    case ExchangeError::Kind::WouldReplaceSettings:
        return QStringLiteral("Impossibile esportare in %1: è un file delle impostazioni di "
                              "Plinaro (%2), che l'esportazione sostituirebbe. Il file non è "
                              "stato esportato e le impostazioni sono rimaste com'erano. "
                              "Scegliere un altro nome di file.")
            .arg(error.path(), error.settingsName());
    case ExchangeError::Kind::CannotWrite:
        break;
    }
    return QStringLiteral("Impossibile scrivere il file %1: %2. Il file non è stato esportato; "
                          "un file già presente con quel nome è rimasto com'era. %3 e riprovare.")
        .arg(error.path(), causeOf(error.failure()), remedyOf(error.failure()));
}

QString templateFaultText(const LabelError &error)
{
    switch (error.fault()) {
    case LabelError::TemplateFault::NotXml:
        return QStringLiteral("non è un file XML valido (%1)").arg(error.detail());
    case LabelError::TemplateFault::NotTemplates:
        return QStringLiteral("non contiene modelli di etichette (il suo elemento principale "
                              "è %1, non Glabels-templates)")
            .arg(quoted(error.detail()));
    case LabelError::TemplateFault::MissingValue:
        return QStringLiteral("manca il valore %1").arg(quoted(error.detail()));
    case LabelError::TemplateFault::BadNumber:
        return QStringLiteral("%1 non è un numero né una misura").arg(quoted(error.detail()));
    case LabelError::TemplateFault::UnknownEquivalent:
        break;
    }
    return QStringLiteral("rimanda al modello %1, che non è definito prima")
        .arg(quoted(error.detail()));
}

QString sheetProblemText(SheetProblem problem)
{
    switch (problem) {
    case SheetProblem::NoLabels:
        return QStringLiteral("servono almeno una colonna e una riga di etichette");
    case SheetProblem::NoSize:
        return QStringLiteral("larghezza, altezza e passi devono essere maggiori di zero e i "
                              "margini non negativi");
    case SheetProblem::LabelsOverlap:
        return QStringLiteral("il passo è minore della misura dell'etichetta, e le etichette si "
                              "sovrapporrebbero");
    case SheetProblem::OffThePaper:
        break;
    }
    return QStringLiteral("le ultime etichette escono dal foglio A4 (210 × 297 mm)");
}

QString labelText(const LabelError &error)
{
    switch (error.kind()) {
    case LabelError::Kind::TemplateMalformed:
        return QStringLiteral("Il file di modelli di etichette %1 non si può leggere (riga %2, "
                              "colonna %3): %4.")
            .arg(error.path())
            .arg(error.line())
            .arg(error.column())
            .arg(templateFaultText(error));
    case LabelError::Kind::SheetUnusable:
        return QStringLiteral("Il foglio di etichette %1 non si può stampare: %2. Correggere le "
                              "misure e riprovare.")
            .arg(quoted(error.sheetName()), sheetProblemText(error.problem()));
    case LabelError::Kind::UnknownSheet:
        return QStringLiteral("Il foglio di etichette %1 non è tra quelli conosciuti: indicare "
                              "il nome di un foglio (colonne x righe - larghezza x altezza in "
                              "mm) o il codice di un prodotto. Fogli conosciuti: %2.")
            .arg(quoted(error.sheetName()), error.names().join(QStringLiteral(", ")));
    case LabelError::Kind::NoAddresses:
        break;
    }
    return QStringLiteral("Non c'è nessun indirizzo da stampare sulle etichette.");
}

} // namespace

QString errorText(const std::exception &error)
{
    if (dynamic_cast<const ListIndexError *>(&error))
        return kNothingSelected;
    if (const auto *archive = dynamic_cast<const ArchiveError *>(&error))
        return archiveText(*archive);
    if (const auto *conversion = dynamic_cast<const ConversionError *>(&error))
        return conversionText(*conversion);
    if (const auto *pick = dynamic_cast<const PickError *>(&error))
        return pickText(*pick);
    if (const auto *encoding = dynamic_cast<const EncodingError *>(&error))
        return QStringLiteral("Il carattere %1 non può essere salvato nell'archivio.")
            .arg(quoted(encoding->character()));
    if (const auto *settings = dynamic_cast<const SettingsError *>(&error))
        return settingsText(*settings);
    if (const auto *print = dynamic_cast<const PrintError *>(&error))
        return printText(*print);
    if (const auto *exchange = dynamic_cast<const ExchangeError *>(&error))
        return exchangeText(*exchange);
    if (const auto *file = dynamic_cast<const FileWriteError *>(&error))
        return fileWriteText(*file);
    if (const auto *labels = dynamic_cast<const LabelError *>(&error))
        return labelText(*labels);
    return QStringLiteral("Errore imprevisto: %1.").arg(QString::fromLocal8Bit(error.what()));
}

QString commandLineErrorText(const std::exception &error)
{
    const auto *archive = dynamic_cast<const ArchiveError *>(&error);
    const bool openFailed = archive && archive->operation() == ArchiveError::Operation::Open
        && (archive->kind() == ArchiveError::SystemError
            || archive->kind() == ArchiveError::NotARegularFile);
    if (!openFailed)
        return errorText(error);
    const FileFailure failure = failureOf(*archive);
    return QStringLiteral("Impossibile aprire o creare l'archivio indir.salvi (%1): %2. %3 e "
                          "riprovare.")
        .arg(archive->path(), causeOf(failure), remedyOf(failure));
}

#include "app/texts/ErrorTexts.h"

#include "alignment/SettingsError.h"
#include "archive/ArchiveError.h"
#include "archive/PickError.h"
#include "common/Errors.h"
#include "common/WholeFile.h"
#include "envelope/PrintError.h"
#include "labels/LabelError.h"

#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

Q_DECLARE_METATYPE(std::shared_ptr<std::exception>)

using Operation = ArchiveError::Operation;

namespace {

const QString kPath = QStringLiteral("/home/anna/Plinaro/indir.salvi");
const QString kSettingsPath = QStringLiteral("/opt/plinaro/Allinea.ini");

} // namespace

class TestErrorTexts : public QObject
{
    Q_OBJECT

private slots:
    void italianTextForEveryError_data();
    void italianTextForEveryError();
    void everyCauseOfAFileFailure_data();
    void everyCauseOfAFileFailure();
};

void TestErrorTexts::italianTextForEveryError_data()
{
    QTest::addColumn<std::shared_ptr<std::exception>>("error");
    QTest::addColumn<QString>("text");
    const auto row = [](const char *name, std::exception *error, const QString &text) {
        QTest::newRow(name) << std::shared_ptr<std::exception>(error) << text;
    };

    row("no line selected", new ListIndexError(-1),
        QStringLiteral("Non è stato selezionato niente da cancellare !\r  "));
    row("partial write", new ArchiveError(ArchiveError::DiskFull, Operation::Write, kPath),
        QStringLiteral("Impossibile scrivere l'archivio indir.salvi: disco pieno. Liberare spazio "
                       "sul disco e riprovare."));
    row("partial write at a file-size limit",
        new ArchiveError(ArchiveError::partialWrite(EFBIG, kPath)),
        QStringLiteral("Impossibile scrivere l'archivio indir.salvi: il file ha raggiunto la "
                       "dimensione massima che il sistema consente. Chiedere all'amministratore "
                       "del sistema di alzare il limite della dimensione dei file e riprovare."));
    row("no space left", new ArchiveError(ArchiveError::fromErrno(ENOSPC, Operation::Write, kPath)),
        QStringLiteral("Impossibile scrivere l'archivio indir.salvi: disco pieno. Liberare spazio "
                       "sul disco e riprovare."));
    row("file size limit",
        new ArchiveError(ArchiveError::fromErrno(EFBIG, Operation::Write, kPath)),
        QStringLiteral("Impossibile scrivere l'archivio indir.salvi: il file ha raggiunto la "
                       "dimensione massima che il sistema consente. Chiedere all'amministratore "
                       "del sistema di alzare il limite della dimensione dei file e riprovare."));
    row("archive full", new ArchiveError(ArchiveError::ArchiveFull, Operation::Write, kPath),
        QStringLiteral("Archivio pieno: indir.salvi ha già 1.000.000 indirizzi, il massimo, "
                       "contando anche quelli cancellati; l'indirizzo non è stato salvato. Per "
                       "metterlo al posto di un indirizzo che non serve più: selezionare quella "
                       "riga nell'elenco, riscrivere l'indirizzo e premere MODIFICA."));
    row("archive full for an import", new ArchiveError(ArchiveError::tooManyRecords(1250, kPath)),
        QStringLiteral("Archivio pieno: indir.salvi può tenere al massimo 1.000.000 indirizzi, "
                       "contando anche quelli cancellati, e 1.250 delle righe da importare "
                       "andrebbero oltre il massimo."));
    row("archive not open", new ArchiveError(ArchiveError::NotOpen, Operation::Read, kPath),
        QStringLiteral("L'archivio /home/anna/Plinaro/indir.salvi non è aperto: i comandi "
                       "dell'archivio non sono disponibili. Controllare la cartella e riavviare "
                       "Plinaro."));
    row("record gone", new ArchiveError(ArchiveError::ReadBeyondEnd, Operation::Read, kPath),
        QStringLiteral("L'indirizzo richiesto non è più nell'archivio indir.salvi. Premere MOSTRA "
                       "per aggiornare l'elenco."));
    row("file moved away", new ArchiveError(ArchiveError::Displaced, Operation::Write, kPath),
        QStringLiteral("L'archivio /home/anna/Plinaro/indir.salvi è stato spostato, cancellato o "
                       "sostituito mentre Plinaro era aperto: la modifica non è stata scritta. "
                       "Chiudere e riavviare Plinaro."));
    row("open refused", new ArchiveError(ArchiveError::fromErrno(EACCES, Operation::Open, kPath)),
        QStringLiteral(
            "Impossibile aprire o creare l'archivio indir.salvi "
            "(/home/anna/Plinaro/indir.salvi): accesso negato. La stampa funziona lo stesso; "
            "per usare l'archivio controllare i permessi del file e della sua cartella e "
            "riavviare Plinaro."));
    row("a folder in its place",
        new ArchiveError(ArchiveError::fromErrno(EISDIR, Operation::Open, kPath)),
        QStringLiteral(
            "Impossibile aprire o creare l'archivio indir.salvi "
            "(/home/anna/Plinaro/indir.salvi): al suo posto c'è una cartella. La stampa funziona "
            "lo stesso; per usare l'archivio spostare o rinominare quella cartella e riavviare "
            "Plinaro."));
    row("a named pipe in its place",
        new ArchiveError(ArchiveError::NotARegularFile, Operation::Open, kPath),
        QStringLiteral("Impossibile aprire o creare l'archivio indir.salvi "
                       "(/home/anna/Plinaro/indir.salvi): non è un file normale. La stampa "
                       "funziona lo stesso; per usare l'archivio spostare o rinominare ciò che "
                       "porta quel nome e riavviare Plinaro."));
    row("symbolic links in a loop",
        new ArchiveError(ArchiveError::fromErrno(ELOOP, Operation::Open, kPath)),
        QStringLiteral("Impossibile aprire o creare l'archivio indir.salvi "
                       "(/home/anna/Plinaro/indir.salvi): i collegamenti simbolici del percorso "
                       "rimandano l'uno all'altro. La stampa funziona lo stesso; per usare "
                       "l'archivio correggere i collegamenti simbolici del percorso e riavviare "
                       "Plinaro."));
    {
        auto *throughLink
            = new ArchiveError(ArchiveError::fromErrno(ENOENT, Operation::Open, kPath));
        throughLink->setLinkTarget(QStringLiteral("/media/anna/CHIAVETTA/indir.salvi"));
        row("a link to a stick that is not plugged in", throughLink,
            QStringLiteral("Impossibile aprire o creare l'archivio indir.salvi "
                           "(/home/anna/Plinaro/indir.salvi, collegamento a "
                           "/media/anna/CHIAVETTA/indir.salvi): la cartella non esiste. La stampa "
                           "funziona lo stesso; per usare l'archivio controllare che la cartella "
                           "esista (un disco esterno va collegato) e riavviare Plinaro."));
    }
    row("read-only disk", new ArchiveError(ArchiveError::fromErrno(EROFS, Operation::Write, kPath)),
        QStringLiteral("Impossibile scrivere l'archivio indir.salvi: il disco è di sola lettura. "
                       "Rendere scrivibile il disco o usare una cartella su un altro disco e "
                       "riprovare."));
    row("read failed", new ArchiveError(ArchiveError::fromErrno(EIO, Operation::Read, kPath)),
        QStringLiteral("Impossibile leggere l'archivio indir.salvi: errore del disco. "
                       "Controllare il disco e riprovare."));
    row("alignment value",
        new ConversionError(ConversionError::Source::AlignmentValue, "default value"),
        QStringLiteral("Valore di allineamento non valido: \"default value\". Premere Reset e poi "
                       "Salva."));
    row("identifier", new ConversionError(ConversionError::Source::RecordIdentifier, "12a"),
        QStringLiteral("La riga selezionata non porta un numero di indirizzo valido: \"12a\". "
                       "Questo indirizzo non si può modificare né cancellare: per averne una "
                       "copia corretta selezionarlo e premere SALVA."));
    row("a number that names no record",
        new PickError(PickError::Kind::NumberNamesNoRecord, QStringLiteral("99")),
        QStringLiteral("Il numero \"99\" della riga selezionata non indica nessun indirizzo di "
                       "questo archivio, che potrebbe essere danneggiato. Questo indirizzo non si "
                       "può modificare né cancellare: per averne una copia corretta selezionarlo "
                       "e premere SALVA."));
    row("picked record changed", new PickError(PickError::Kind::RecordChanged, "3"),
        QStringLiteral("L'indirizzo selezionato è stato cambiato nell'archivio indir.salvi dopo "
                       "che è stato scelto, forse da un'altra copia di Plinaro: non è stato "
                       "scritto niente. Premere MOSTRA e selezionarlo di nuovo."));
    row("character", new EncodingError(QStringLiteral("ł")),
        QStringLiteral("Il carattere \"ł\" non può essere salvato nell'archivio."));
    row("settings file read-only",
        new SettingsError(kSettingsPath, {FileFailure::Kind::ReadOnlyFile}),
        QStringLiteral("Impossibile salvare l'allineamento in /opt/plinaro/Allinea.ini: il file è "
                       "di sola lettura. Rendere scrivibile il file e premere di nuovo Salva."));
    row("settings on a full disk", new SettingsError(kSettingsPath, FileFailure::system(ENOSPC)),
        QStringLiteral("Impossibile salvare l'allineamento in /opt/plinaro/Allinea.ini: disco "
                       "pieno. Liberare spazio sul disco e premere di nuovo Salva."));
    row("settings folder takes no new file",
        new SettingsError(kSettingsPath, {FileFailure::Kind::FolderTakesNoFile}),
        QStringLiteral("Impossibile salvare l'allineamento in /opt/plinaro/Allinea.ini: non si "
                       "può creare un file nella cartella. Controllare che la cartella sia "
                       "scrivibile e premere di nuovo Salva."));
    row("settings value with a line break",
        new SettingsError(SettingsError::lineBreakInValue(kSettingsPath)),
        QStringLiteral("Impossibile salvare l'allineamento in /opt/plinaro/Allinea.ini: un "
                       "valore contiene un ritorno a capo. Premere Reset e poi Salva."));
    row("an errno of no file's",
        new ArchiveError(ArchiveError::fromErrno(EXDEV, Operation::Write, kPath)),
        QStringLiteral("Impossibile scrivere l'archivio indir.salvi: %1 (errore %2). "
                       "Controllare il disco e riprovare.")
            .arg(QString::fromLocal8Bit(std::strerror(EXDEV)))
            .arg(EXDEV));
    row("no printer", new PrintError(PrintError::noDefaultPrinter()),
        QStringLiteral("Nessuna stampante predefinita: installare una stampante e riprovare."));
    row("chosen printer gone", new PrintError(PrintError::printerGone("Ufficio")),
        QStringLiteral("La stampante «Ufficio» non c'è più. La busta non è stata inviata: "
                       "scegliere un'altra stampante con BUSTA, poi premere di nuovo STAMPA."));
    row("spooler silent", new PrintError(PrintError::spoolerSilent("/run/cups/cups.sock", 3)),
        QStringLiteral("Impossibile stampare: il servizio di stampa non risponde (nessuna "
                       "risposta da /run/cups/cups.sock entro 3 secondi). La busta non è stata "
                       "inviata: controllare che il servizio di stampa (CUPS) sia in funzione, "
                       "poi premere di nuovo STAMPA."));
    row("queue stopped", new PrintError(PrintError::queueStopped("Ufficio")),
        QStringLiteral("Impossibile stampare: la stampante Ufficio è ferma e terrebbe la busta "
                       "in coda. La busta non è stata inviata: riattivare la stampante nelle "
                       "impostazioni delle stampanti, poi premere di nuovo STAMPA."));
    using Refusal = PrintError::Refusal;
    const auto refused = [](Refusal refusal, int status, const char *message) {
        return new PrintError(PrintError::jobRefused("Ufficio", refusal, status, message));
    };
    const QString refusedText = QStringLiteral(
        "Impossibile stampare: il sistema di stampa non ha accettato la busta (%1). Controllare "
        "la stampante e riprovare.");
    row("queue rejects jobs", refused(Refusal::NotAccepting, 0x0506, ""),
        refusedText.arg("la stampante Ufficio non accetta stampe"));
    row("printer removed", refused(Refusal::NoSuchPrinter, 0x0406, "not found"),
        refusedText.arg("la stampante Ufficio non esiste più"));
    row("user not allowed", refused(Refusal::NotAllowed, 0x0401, "Forbidden"),
        refusedText.arg("l'utente non può stampare su Ufficio"));
    row("service busy", refused(Refusal::ServiceBusy, 0x0502, ""),
        refusedText.arg("il servizio di stampa non risponde"));
    row("service ended", refused(Refusal::ServiceFailed, 0x0500, "Broken pipe"),
        refusedText.arg("il servizio di stampa si è fermato o ha avuto un errore"));
    // The service's own words are all there is to say about a status of no other kind.
    row("other refusal", refused(Refusal::Other, 0x040a, "Document format not supported"),
        refusedText.arg("la stampante Ufficio ha rifiutato la stampa (errore 0x040a: Document "
                        "format not supported)"));
    row("other refusal without words", refused(Refusal::Other, 0x0400, ""),
        refusedText.arg("la stampante Ufficio ha rifiutato la stampa (errore 0x0400)"));
    row("page not written",
        new PrintError(PrintError::onFile(PrintError::Kind::PageNotWritten, "/tmp", ENOSPC)),
        QStringLiteral("Impossibile stampare: la busta non si è potuta preparare (il file "
                       "temporaneo in /tmp non è stato scritto per intero: disco pieno). La busta "
                       "non è stata inviata: liberare spazio sul disco, poi premere di nuovo "
                       "STAMPA."));
    row("whole file not made in its folder",
        new FileWriteError("/home/anna/busta.pdf", {FileFailure::Kind::FolderTakesNoFile}),
        QStringLiteral("Impossibile scrivere il file /home/anna/busta.pdf: non si può creare un "
                       "file nella cartella. Un file già presente con quel nome è rimasto "
                       "com'era. Controllare che la cartella sia scrivibile e riprovare."));
    row("whole file at the file-size limit",
        new FileWriteError("/home/anna/busta.pdf", FileFailure::system(EFBIG)),
        QStringLiteral("Impossibile scrivere il file /home/anna/busta.pdf: il file ha raggiunto "
                       "la dimensione massima che il sistema consente. Un file già presente con "
                       "quel nome è rimasto com'era. Chiedere all'amministratore del sistema di "
                       "alzare il limite della dimensione dei file e riprovare."));
    row("label template that is no XML",
        new LabelError(LabelError::templateMalformed("/usr/share/a.xml",
                                                     LabelError::TemplateFault::NotXml, 3, 7,
                                                     "Premature end of document.")),
        QStringLiteral("Il file di modelli di etichette /usr/share/a.xml non si può leggere (riga "
                       "3, colonna 7): non è un file XML valido (Premature end of document.)."));
    row("label template with a length that is none",
        new LabelError(LabelError::templateMalformed("a.xml", LabelError::TemplateFault::BadNumber,
                                                     4, 1, "12qq")),
        QStringLiteral("Il file di modelli di etichette a.xml non si può leggere (riga 4, colonna "
                       "1): \"12qq\" non è un numero né una misura."));
    row("label sheet off the paper",
        new LabelError(LabelError::sheetUnusable("Personalizzato", SheetProblem::OffThePaper)),
        QStringLiteral("Il foglio di etichette \"Personalizzato\" non si può stampare: le ultime "
                       "etichette escono dal foglio A4 (210 × 297 mm). Correggere le misure e "
                       "riprovare."));
    row("unknown label sheet",
        new LabelError(LabelError::unknownSheet("4x4", {"3x8-70x36", "2x4-105x74"})),
        QStringLiteral("Il foglio di etichette \"4x4\" non è tra quelli conosciuti: indicare il "
                       "nome di un foglio (colonne x righe - larghezza x altezza in mm) o il "
                       "codice di un prodotto. Fogli conosciuti: 3x8-70x36, 2x4-105x74."));
    row("no address for the labels", new LabelError(LabelError::noAddresses()),
        QStringLiteral("Non c'è nessun indirizzo da stampare sulle etichette."));
    row("anything else", new std::runtime_error("boom"),
        QStringLiteral("Errore imprevisto: boom."));
}

void TestErrorTexts::italianTextForEveryError()
{
    QFETCH(std::shared_ptr<std::exception>, error);
    QFETCH(QString, text);
    QCOMPARE(errorText(*error), text);
}

// Every errno the program can meet on its files has words of its own and a remedy that fits it,
// the same in a failed write of the archive, a failed open at start-up and a failed Salva of the
// offsets.
void TestErrorTexts::everyCauseOfAFileFailure_data()
{
    QTest::addColumn<int>("osError");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("remedy"); // as it starts a sentence
    const auto row = [](const char *name, int osError, const char *cause, const char *remedy) {
        QTest::newRow(name) << osError << QString::fromUtf8(cause) << QString::fromUtf8(remedy);
    };
    row("ENOSPC", ENOSPC, "disco pieno", "Liberare spazio sul disco");
    row("EFBIG", EFBIG, "il file ha raggiunto la dimensione massima che il sistema consente",
        "Chiedere all'amministratore del sistema di alzare il limite della dimensione dei file");
    row("EDQUOT", EDQUOT, "lo spazio concesso all'utente su questo disco è esaurito",
        "Liberare spazio tra i propri file o chiederne altro all'amministratore del sistema");
    row("EROFS", EROFS, "il disco è di sola lettura",
        "Rendere scrivibile il disco o usare una cartella su un altro disco");
    row("EACCES", EACCES, "accesso negato", "Controllare i permessi del file e della sua cartella");
    row("EPERM", EPERM, "accesso negato", "Controllare i permessi del file e della sua cartella");
    row("EIO", EIO, "errore del disco", "Controllare il disco");
    row("ENOENT", ENOENT, "la cartella non esiste",
        "Controllare che la cartella esista (un disco esterno va collegato)");
    row("ENOTDIR", ENOTDIR, "una parte del percorso non è una cartella", "Controllare il percorso");
    row("EISDIR", EISDIR, "al suo posto c'è una cartella", "Spostare o rinominare quella cartella");
    row("ELOOP", ELOOP, "i collegamenti simbolici del percorso rimandano l'uno all'altro",
        "Correggere i collegamenti simbolici del percorso");
    row("ENAMETOOLONG", ENAMETOOLONG, "il percorso è troppo lungo",
        "Usare una cartella dal percorso più corto");
    row("EMFILE", EMFILE, "troppi file aperti", "Chiudere i programmi che non servono");
    row("ENFILE", ENFILE, "troppi file aperti", "Chiudere i programmi che non servono");
}

void TestErrorTexts::everyCauseOfAFileFailure()
{
    QFETCH(int, osError);
    QFETCH(QString, cause);
    QFETCH(QString, remedy);
    QString remedyInSentence = remedy;
    remedyInSentence[0] = remedyInSentence[0].toLower();

    QCOMPARE(errorText(ArchiveError::fromErrno(osError, Operation::Write, kPath)),
             QStringLiteral("Impossibile scrivere l'archivio indir.salvi: %1. %2 e riprovare.")
                 .arg(cause, remedy));
    QCOMPARE(errorText(ArchiveError::fromErrno(osError, Operation::Open, kPath)),
             QStringLiteral("Impossibile aprire o creare l'archivio indir.salvi (%1): %2. La "
                            "stampa funziona lo stesso; per usare l'archivio %3 e riavviare "
                            "Plinaro.")
                 .arg(kPath, cause, remedyInSentence));
    QCOMPARE(errorText(SettingsError(kSettingsPath, FileFailure::system(osError))),
             QStringLiteral("Impossibile salvare l'allineamento in %1: %2. %3 e premere di nuovo "
                            "Salva.")
                 .arg(kSettingsPath, cause, remedy));
}

QTEST_GUILESS_MAIN(TestErrorTexts)
#include "tst_errortexts.moc"

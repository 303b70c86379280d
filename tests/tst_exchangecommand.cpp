// plinaro --import and --export as a script runs them: the exit code, the summary on standard
// output, each skipped row on standard error, and what the archive holds afterwards.

#include "DiskLimits.h"
#include "FileBytes.h"
#include "ProgramRuns.h"
#include "archive/ArchiveCommands.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

namespace {

const QByteArray kHeader = "Nome;Cognome;Via;CAP;Città\n";

using ProgramRuns::Run;

QStringList namesIn(const QString &archivePath)
{
    AddressArchive archive(archivePath);
    QStringList names;
    if (!QFile::exists(archivePath))
        return names;
    archive.open();
    AddressRecord record;
    for (qint64 i = 0; i < archive.count(); ++i) {
        archive.readAt(i, record);
        names.append(record.text(Field::INTEST1) + u'/' + record.text(Field::MITT1));
    }
    return names;
}

} // namespace

class TestExchangeCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void runs_data();
    void runs();
    void exportThenImport();
    void exportWithoutAnArchive();
    void importIntoAnArchiveAtTheFileSizeLimit();
    void exportTargets_data();
    void exportTargets();
    void exportAtTheFileSizeLimitKeepsTheOldExport();
    void exportOfAReadOnlyArchive();
    void windowWithoutADisplay_data();
    void windowWithoutADisplay();
    void importOfAMillionRowsUnderAMemoryLimit();
    void vcardOverTheMemoryLimitIsRefused();

private:
    // configHome: the folder in the test folder that is $XDG_CONFIG_HOME.
    // memoryLimit: the address space the program may take (RLIMIT_AS).
    Run run(const QStringList &arguments, rlim_t fileSizeLimit = RLIM_INFINITY,
            const QString &configHome = QStringLiteral("config"),
            rlim_t memoryLimit = RLIM_INFINITY);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestExchangeCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Indirizzi")));
    // One live pair already stored: its sender is the one rows without a sender take.
    AddressArchive archive(m_dir->filePath(QStringLiteral("Indirizzi/indir.salvi")));
    archive.open();
    AddressFields stored;
    stored[Field::INTEST1] = QStringLiteral("Già salvato");
    stored[Field::CAPDEST] = QStringLiteral("10100");
    stored[Field::MITT1] = QStringLiteral("Studio Neri");
    ArchiveCommands(archive).save(stored);
}

Run TestExchangeCommand::run(const QStringList &arguments, rlim_t fileSizeLimit,
                             const QString &configHome, rlim_t memoryLimit)
{
    QProcess process;
    process.setChildProcessModifier([fileSizeLimit, memoryLimit] {
        const rlimit limit {fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const rlimit memory {memoryLimit, memoryLimit};
        ::setrlimit(RLIMIT_AS, &memory);
    });
    QProcessEnvironment environment = ProgramRuns::environmentIn(m_dir->path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(configHome));
    process.setProcessEnvironment(environment);
    return ProgramRuns::runIn(process, m_dir->path(), arguments);
}

void TestExchangeCommand::runs_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("errorLines");
    QTest::addColumn<QStringList>("names"); // the archive afterwards: INTEST1/MITT1 of each record

    const QString stored = QStringLiteral("Già salvato/Studio Neri");
    QTest::newRow("import: stored, skipped and a duplicate, each skipped row on stderr")
        << kHeader
            + "Mario;Rossi;Via Po 1;10100;Torino\nLuca;Bianchi;Via 2;10;Roma\n"
              ";;Via 3;;\nMario;Rossi;Via Po 1;10100;Torino\nŁucja;Nowak;;;\n"
        << QStringList {"--import", "righe.csv", "Indirizzi"} << 0
        << "Righe lette: 5. Indirizzi salvati nell'archivio: 1. Righe scartate: 4 (1 già "
           "nell'archivio).\n"
        << QStringList {"plinaro: %1, riga 3: «Destinatario, CAP» non è un CAP di cinque cifre",
                        "plinaro: %1, riga 4: mancano entrambe le righe del destinatario",
                        "plinaro: %1, riga 5: l'indirizzo è già nell'archivio",
                        "plinaro: %1, riga 6: «Destinatario, prima riga» contiene «Ł», un "
                        "carattere che l'archivio non può contenere"}
        << QStringList {stored, "Mario Rossi/Studio Neri"};
    QTest::newRow("import: a CAP a spreadsheet cut short, completed and told")
        << kHeader + "Anna;Verdi;Via Roma 1;184;Roma\n"
        << QStringList {"--import", "righe.csv", "Indirizzi"} << 0
        << "Righe lette: 1. Indirizzi salvati nell'archivio: 1. Righe scartate: 0. CAP "
           "completati con gli zeri iniziali: 1.\n%1, riga 2: CAP completato: 184 → 00184\n"
        << QStringList {} << QStringList {stored, "Anna Verdi/Studio Neri"};
    QTest::newRow("import: a file the archive holds already")
        << QByteArray("Destinatario;CAP;Mittente\nGià salvato;10100;Studio Neri\n")
        << QStringList {"--import", "righe.csv", "Indirizzi"} << 0
        << "Righe lette: 1. Indirizzi salvati nell'archivio: 0. Righe scartate: 1 (1 già "
           "nell'archivio).\n"
        << QStringList {"plinaro: %1, riga 2: l'indirizzo è già nell'archivio"}
        << QStringList {stored};
    QTest::newRow("import: a quote never closed, nothing stored")
        << kHeader + "Mario;\"Rossi;Via Po 1;10100;Torino\n"
        << QStringList {"--import", "righe.csv", "Indirizzi"} << 1 << QString()
        << QStringList {"plinaro: Il file %1 non si può leggere: le virgolette aperte alla riga 2 "
                        "non vengono mai chiuse. Nessun indirizzo è stato importato."}
        << QStringList {stored};
    QTest::newRow("import: a file that does not exist")
        << QByteArray() << QStringList {"--import", "manca.csv", "Indirizzi"} << 1 << QString()
        << QStringList {"plinaro: Impossibile leggere il file %2: il file non esiste. Nessun "
                        "indirizzo è stato importato."}
        << QStringList {stored};
    QTest::newRow("import: an archive that cannot be opened, told for the command line")
        << kHeader + "Mario;Rossi;Via Po 1;10100;Torino\n"
        << QStringList {"--import", "righe.csv", "Cartella"} << 1 << QString()
        << QStringList {"plinaro: Impossibile aprire o creare l'archivio indir.salvi (%5): al "
                        "suo posto c'è una cartella. Spostare o rinominare quella cartella e "
                        "riprovare. Nessun indirizzo è stato importato: l'archivio è rimasto "
                        "com'era."}
        << QStringList {stored};
    QTest::newRow("export: every live record")
        << QByteArray() << QStringList {"--export", "uscita.csv", "Indirizzi"} << 0
        << "Esportato 1 indirizzo in %3.\n"
        << QStringList {} << QStringList {stored};
    QTest::newRow("export into a folder that does not exist")
        << QByteArray() << QStringList {"--export", "manca/uscita.csv", "Indirizzi"} << 1
        << QString()
        << QStringList {"plinaro: Impossibile scrivere il file %4: la cartella non esiste. Il "
                        "file non è stato esportato; un file già presente con quel nome è rimasto "
                        "com'era. Controllare che la cartella esista (un disco esterno va "
                        "collegato) e riprovare."}
        << QStringList {stored};
    QTest::newRow("export into a folder whose path runs through a file")
        << QByteArray() << QStringList {"--export", "Indirizzi/indir.salvi/uscita.csv", "Indirizzi"}
        << 1 << QString()
        << QStringList {"plinaro: Impossibile scrivere il file %4: una parte del percorso non è "
                        "una cartella. Il file non è stato esportato; un file già presente con "
                        "quel nome è rimasto com'era. Controllare il percorso e riprovare."}
        << QStringList {stored};
}

void TestExchangeCommand::runs()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QStringList, errorLines);
    QFETCH(QStringList, names);
    if (!file.isEmpty())
        QVERIFY(writeFileBytes(m_dir->filePath(arguments[1]), file));
    if (arguments.last() == u"Cartella") // a folder stands where its archive would be
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Cartella/indir.salvi")));
    const QString archiveFolder = m_dir->filePath(QStringLiteral("Cartella/indir.salvi"));
    const QString named = m_dir->filePath(arguments[1]); // named from the folder it ran in
    const auto filled = [&](QString text) {
        return text.replace(QStringLiteral("%1"), named)
            .replace(QStringLiteral("%2"), named)
            .replace(QStringLiteral("%3"), named)
            .replace(QStringLiteral("%4"), named)
            .replace(QStringLiteral("%5"), archiveFolder);
    };

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.output, filled(output));
    QStringList expectedError;
    for (const QString &line : errorLines)
        expectedError.append(filled(line));
    QCOMPARE(result.error.split(u'\n', Qt::SkipEmptyParts), expectedError);
    QCOMPARE(namesIn(m_dir->filePath(QStringLiteral("Indirizzi/indir.salvi"))), names);
}

void TestExchangeCommand::exportThenImport()
{
    QCOMPARE(run({"--export", "tutti.vcf", "Indirizzi"}).exitCode, 0);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Nuova")));
    const Run imported = run({"--import", "tutti.vcf", "Nuova"});
    QCOMPARE(imported.exitCode, 0);
    QCOMPARE(imported.output,
             u"Righe lette: 1. Indirizzi salvati nell'archivio: 1. Righe scartate: 0.\n");
    QCOMPARE(namesIn(m_dir->filePath(QStringLiteral("Nuova/indir.salvi"))),
             QStringList {"Già salvato/Studio Neri"});
}

// A folder with no archive exports the header alone and is left without one.
void TestExchangeCommand::exportWithoutAnArchive()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Vuota")));
    const Run exported = run({"--export", "vuota.csv", "Vuota"});
    QCOMPARE(exported.exitCode, 0);
    QCOMPARE(exported.output,
             QStringLiteral("Esportati 0 indirizzi in %1.\n").arg(m_dir->filePath("vuota.csv")));
    QCOMPARE(exported.error, QString());
    QFile file(m_dir->filePath(QStringLiteral("vuota.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             "\xEF\xBB\xBF"
                 + QStringLiteral("Destinatario;Destinatario riga 2;Via;CAP;Città;Provincia;"
                                  "Mittente;Mittente riga 2;Via mittente;CAP mittente;"
                                  "Località mittente\r\n")
                       .toUtf8());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("Vuota/indir.salvi"))));
}

// The archive is exactly as large as the system lets a file grow: the import's first write is
// refused. The program ended on the signal that such a write sends, with nothing said.
void TestExchangeCommand::importIntoAnArchiveAtTheFileSizeLimit()
{
    QVERIFY(writeFileBytes(m_dir->filePath(QStringLiteral("nuovi.csv")),
                           kHeader + "Mario;Rossi;Via Po 1;10100;Torino\n"));
    const QString archivePath = m_dir->filePath(QStringLiteral("Indirizzi/indir.salvi"));
    const Run imported = run({"--import", "nuovi.csv", "Indirizzi"}, rlim_t(AddressRecord::kSize));
    QVERIFY2(imported.exitCode > 0, qPrintable(imported.error));
    QVERIFY2(imported.error.contains(QStringLiteral(
                 "il file ha raggiunto la dimensione massima che il sistema consente")),
             qPrintable(imported.error));
    QCOMPARE(namesIn(archivePath), QStringList {"Già salvato/Studio Neri"});
}

void TestExchangeCommand::exportTargets_data()
{
    QTest::addColumn<QString>("target"); // from the test folder, where the program runs
    QTest::addColumn<QString>("told"); // the start of standard error; empty: exported
    const QString archive = QStringLiteral("plinaro: Impossibile esportare in %1: è l'archivio "
                                           "degli indirizzi (indir.salvi), che l'esportazione "
                                           "sostituirebbe.");
    const auto settings = [](const char *name) {
        return QStringLiteral("plinaro: Impossibile esportare in %1: è un file delle impostazioni "
                              "di Plinaro (%2), che l'esportazione sostituirebbe.")
            .arg(QStringLiteral("%1"), QLatin1String(name));
    };
    QTest::newRow("the archive by its name") << "Indirizzi/indir.salvi" << archive;
    QTest::newRow("the archive by another path")
        << "Indirizzi/../Indirizzi//indir.salvi" << archive;
    QTest::newRow("the archive through a linked folder") << "Collegata/indir.salvi" << archive;
    QTest::newRow("the archive through a link") << "collegamento.csv" << archive;
    QTest::newRow("the archive under a second name") << "secondo-nome.csv" << archive;
    QTest::newRow("Allinea.ini") << "config/plinaro/Allinea.ini" << settings("Allinea.ini");
    QTest::newRow("Allinea.ini through a link") << "impostazioni.csv" << settings("Allinea.ini");
    QTest::newRow("Allinea.ini before it is made")
        << "nuova/plinaro/Allinea.ini" << settings("Allinea.ini");
    QTest::newRow("the labels' Etichette.ini")
        << "config/plinaro/Etichette.ini" << settings("Etichette.ini");
    QTest::newRow("Etichette.ini through a link") << "etichette.csv" << settings("Etichette.ini");
    QTest::newRow("the sender's Mittente.ini before it is made")
        << "config/plinaro/Mittente.ini" << settings("Mittente.ini");
    QTest::newRow("a new file") << "nuovo.csv" << QString();
    QTest::newRow("an existing export") << "vecchio.csv" << QString();
}

// An export onto the archive or the settings replaced them with a CSV and said it was done.
void TestExchangeCommand::exportTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, told);
    const QDir folder(m_dir->path());
    QVERIFY(folder.mkpath(QStringLiteral("config/plinaro")));
    QVERIFY(folder.mkpath(QStringLiteral("nuova/plinaro")));
    const QString archivePath = folder.filePath(QStringLiteral("Indirizzi/indir.salvi"));
    const QString settingsPath = folder.filePath(QStringLiteral("config/plinaro/Allinea.ini"));
    QVERIFY(writeFileBytes(settingsPath,
                           "[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5\r\n"));
    const QString labelsPath = folder.filePath(QStringLiteral("config/plinaro/Etichette.ini"));
    const QByteArray labelsBytes = "[ETICHETTE]\r\nFOGLIO=A4 3x8\r\n";
    QVERIFY(writeFileBytes(labelsPath, labelsBytes));
    QVERIFY(writeFileBytes(folder.filePath(QStringLiteral("vecchio.csv")), "an older export"));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("Indirizzi")),
                        folder.filePath(QStringLiteral("Collegata"))));
    QVERIFY(QFile::link(archivePath, folder.filePath(QStringLiteral("collegamento.csv"))));
    QVERIFY(QFile::link(settingsPath, folder.filePath(QStringLiteral("impostazioni.csv"))));
    QVERIFY(QFile::link(labelsPath, folder.filePath(QStringLiteral("etichette.csv"))));
    QCOMPARE(
        ::link(QFile::encodeName(archivePath).constData(),
               QFile::encodeName(folder.filePath(QStringLiteral("secondo-nome.csv"))).constData()),
        0);
    const QByteArray archiveBytes = [&] {
        QFile file(archivePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QByteArray settingsBytes = "[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5\r\n";

    // The settings folder of the row that names one not yet made.
    const QString configHome
        = target.startsWith(u"nuova/") ? QStringLiteral("nuova") : QStringLiteral("config");
    const Run exported = run({"--export", target, "Indirizzi"}, RLIM_INFINITY, configHome);
    const QString named = folder.filePath(target);
    if (told.isEmpty()) {
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.output, QStringLiteral("Esportato 1 indirizzo in %1.\n").arg(named));
        QVERIFY(fileBytes(named).contains("Già salvato"));
    } else {
        QCOMPARE(exported.exitCode, 1);
        QCOMPARE(exported.output, QString());
        QVERIFY2(exported.error.startsWith(told.arg(named)), qPrintable(exported.error));
    }
    QCOMPARE(fileBytes(archivePath), archiveBytes);
    QCOMPARE(fileBytes(settingsPath), settingsBytes);
    QCOMPARE(fileBytes(labelsPath), labelsBytes);
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("nuova/plinaro/Allinea.ini"))));
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("config/plinaro/Mittente.ini"))));
}

// The old export is kept whole, and the cause is told: the export used to be cut at the limit,
// take the old one's name and be reported done.
void TestExchangeCommand::exportAtTheFileSizeLimitKeepsTheOldExport()
{
    AddressArchive archive(m_dir->filePath(QStringLiteral("Indirizzi/indir.salvi")));
    archive.open();
    ArchiveCommands commands(archive);
    for (int i = 0; i < 300; ++i) {
        AddressFields fields;
        fields[Field::INTEST1] = QStringLiteral("Cliente %1").arg(i);
        fields[Field::CAPDEST] = QStringLiteral("10100");
        commands.save(fields);
    }
    const QString old = m_dir->filePath(QStringLiteral("vecchio.csv"));
    QVERIFY(writeFileBytes(old, "an older export"));
    const Run exported = run({"--export", "vecchio.csv", "Indirizzi"}, 8192);
    QCOMPARE(exported.exitCode, 1);
    QCOMPARE(exported.output, QString());
    QCOMPARE(exported.error,
             QStringLiteral("plinaro: Impossibile scrivere il file %1: il file ha raggiunto la "
                            "dimensione massima che il sistema consente. Il file non è stato "
                            "esportato; un file già presente con quel nome è rimasto com'era. "
                            "Chiedere all'amministratore del sistema di alzare il limite della "
                            "dimensione dei file e riprovare.\n")
                 .arg(old));
    QCOMPARE(fileBytes(old), QByteArray("an older export"));
    QCOMPARE(QDir(m_dir->path()).entryList({"*vecchio*"}, QDir::Files | QDir::Hidden),
             QStringList {"vecchio.csv"});
}

// A backup on a read-only disk: the export only reads the archive.
void TestExchangeCommand::exportOfAReadOnlyArchive()
{
    const SmallDisk disk;
    if (!disk.isMounted())
        QSKIP("no tmpfs can be mounted here");
    QVERIFY(QFile::copy(m_dir->filePath(QStringLiteral("Indirizzi/indir.salvi")),
                        disk.path() + QStringLiteral("/indir.salvi")));
    QVERIFY(disk.makeReadOnly());
    const Run exported = run({"--export", "copia.csv", disk.path()});
    QCOMPARE(exported.error, QString());
    QCOMPARE(exported.exitCode, 0);
    QVERIFY(fileBytes(m_dir->filePath(QStringLiteral("copia.csv"))).contains("Già salvato"));
}

void TestExchangeCommand::windowWithoutADisplay_data()
{
    QTest::addColumn<QString>("display"); // empty: none set
    QTest::newRow("no display set") << QString();
    QTest::newRow("a display nobody answers on") << QStringLiteral(":4711");
}

// Started from a text console, the program says in Italian that it needs a desktop, and how to
// import or export without one, instead of Qt's English abort.
void TestExchangeCommand::windowWithoutADisplay()
{
    QFETCH(QString, display);
    QProcess process;
    process.setWorkingDirectory(m_dir->path());
    QProcessEnvironment environment = ProgramRuns::environmentIn(m_dir->path());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PLINARO_PROGRAM), {QStringLiteral("Indirizzi")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(errors.startsWith(QStringLiteral("plinaro: nessuno schermo su cui aprire la finestra"))
                 && errors.contains(QStringLiteral("plinaro --import FILE")),
             qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("qt.qpa")), qPrintable(errors));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
}

// The reader held a file about twelve times over: a table of a million rows needed 1.6 GB and a
// larger one ended on std::bad_alloc, with no word. Read in parts, one that fills the archive
// imports in a fraction of what the whole file read at once takes.
void TestExchangeCommand::importOfAMillionRowsUnderAMemoryLimit()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than the limit");
#endif
    constexpr int kRows = 999999; // with the pair stored, the archive's limit
    QByteArray csv = kHeader;
    csv.reserve(48 << 20);
    for (int i = 0; i < kRows; ++i)
        csv += "Mario;Rossi " + QByteArray::number(i) + ";Via Po 1;10100;Torino\n";
    QVERIFY(writeFileBytes(m_dir->filePath(QStringLiteral("grande.csv")), csv));
    const rlim_t memory = 150 << 20;
    QVERIFY(qint64(csv.size()) * 12 > qint64(memory)); // what the whole file read at once takes
    csv = {};
    const Run imported
        = run({"--import", "grande.csv", "Indirizzi"}, RLIM_INFINITY, "config", memory);
    QVERIFY2(imported.exitCode == 0, qPrintable(imported.error));
    QCOMPARE(imported.output,
             QStringLiteral("Righe lette: 999999. Indirizzi salvati nell'archivio: 999999. "
                            "Righe scartate: 0.\n"));
    QCOMPARE(QFileInfo(m_dir->filePath(QStringLiteral("Indirizzi/indir.salvi"))).size(),
             qint64(kRows + 1) * AddressRecord::kSize);
}

// A vCard file is read whole: one the memory cannot hold is refused before it is read.
void TestExchangeCommand::vcardOverTheMemoryLimitIsRefused()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than the limit");
#endif
    QByteArray cards;
    for (int i = 0; i < 200000; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Mario Rossi " + QByteArray::number(i)
            + "\r\nADR:;;Via Po 1;Torino;;10100;\r\nEND:VCARD\r\n";
    QVERIFY(writeFileBytes(m_dir->filePath(QStringLiteral("grande.vcf")), cards));
    const rlim_t memory = 150 << 20;
    const Run imported
        = run({"--import", "grande.vcf", "Indirizzi"}, RLIM_INFINITY, "config", memory);
    QCOMPARE(imported.exitCode, 1);
    QCOMPARE(imported.output, QString());
    QCOMPARE(imported.error,
             QStringLiteral("plinaro: Il file %1 è troppo grande per essere importato in una "
                            "volta (%2 MB; con la memoria di questo computer al massimo %3 MB). "
                            "Nessun indirizzo è stato importato: dividere il file in file più "
                            "piccoli e importarli uno alla volta.\n")
                 .arg(m_dir->filePath(QStringLiteral("grande.vcf")))
                 .arg((cards.size() + (1 << 20) - 1) >> 20)
                 .arg((memory / 12) >> 20));
    QCOMPARE(namesIn(m_dir->filePath(QStringLiteral("Indirizzi/indir.salvi"))),
             QStringList {"Già salvato/Studio Neri"});
}

QTEST_GUILESS_MAIN(TestExchangeCommand)
#include "tst_exchangecommand.moc"

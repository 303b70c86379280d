#include "app/CommandLine.h"
#include "common/NativePath.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Command lines and what the program answers before any window: the text on each stream, the
// exit code, and the working folder the window would open in.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void exchangeOptions_data();
    void labelsOption_data();
    void labelsOption();
    void exchangeOptions();
    void initTestCase();
    void cleanupTestCase();
    void answersEachCommandLine_data();
    void answersEachCommandLine();

private:
    QTemporaryDir m_base;
    QByteArray m_baseName;
};

void TestCommandLine::exchangeOptions_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("folder");
    using A = CommandLine::Action;
    QTest::newRow("--import FILE") << QByteArrayList {"--import", "a.csv"} << int(A::Import)
                                   << QByteArray("a.csv") << QByteArray();
    QTest::newRow("--export=FILE CARTELLA")
        << QByteArrayList {"--export=b.vcf", "Indirizzi"} << int(A::Export) << QByteArray("b.vcf")
        << QByteArray("Indirizzi");
    QTest::newRow("a file named like an option")
        << QByteArrayList {"--import", "--x.csv"} << int(A::Import) << QByteArray("--x.csv")
        << QByteArray();
}

void TestCommandLine::exchangeOptions()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(int, action);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, folder);
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.exchangeFile, file);
    QCOMPARE(line.folder, folder);
}

void TestCommandLine::labelsOption_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("folder");
    using A = CommandLine::Action;
    QTest::newRow("--labels FOGLIO FILE.pdf")
        << QByteArrayList {"--labels", "3x8-70x36", "e.pdf"} << int(A::Labels)
        << QStringLiteral("3x8-70x36") << QByteArray("e.pdf") << QByteArray();
    QTest::newRow("--labels=FOGLIO FILE.pdf CARTELLA")
        << QByteArrayList {"--labels=L7163", "e.pdf", "Indirizzi"} << int(A::Labels)
        << QStringLiteral("L7163") << QByteArray("e.pdf") << QByteArray("Indirizzi");
    QTest::newRow("CARTELLA before --labels")
        << QByteArrayList {"Indirizzi", "--labels", "L7163", "e.pdf"} << int(A::Labels)
        << QStringLiteral("L7163") << QByteArray("e.pdf") << QByteArray("Indirizzi");
    QTest::newRow("a product with its maker")
        << QByteArrayList {"--labels", "Avery L7163", "e.pdf"} << int(A::Labels)
        << QStringLiteral("Avery L7163") << QByteArray("e.pdf") << QByteArray();
    QTest::newRow("--labels without the PDF")
        << QByteArrayList {"--labels", "L7163"} << int(A::Refuse) << QString() << QByteArray()
        << QByteArray();
    QTest::newRow("--labels and --import")
        << QByteArrayList {"--labels", "L7163", "e.pdf", "--import", "a.csv"} << int(A::Refuse)
        << QString() << QByteArray() << QByteArray();
    QTest::newRow("a folder too many")
        << QByteArrayList {"--labels", "L7163", "e.pdf", "Indirizzi", "altro"} << int(A::Refuse)
        << QString() << QByteArray() << QByteArray();
    QTest::newRow("--help wins") << QByteArrayList {"--labels", "L7163", "--help"}
                                 << int(A::ShowHelp) << QString() << QByteArray() << QByteArray();
}

void TestCommandLine::labelsOption()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(int, action);
    QFETCH(QString, sheet);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, folder);
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.refusal.isEmpty(), line.action != CommandLine::Action::Refuse);
    if (line.action != CommandLine::Action::Labels)
        return;
    QCOMPARE(line.labelSheet, sheet);
    QCOMPARE(line.exchangeFile, file);
    QCOMPARE(line.folder, folder);
}

void TestCommandLine::initTestCase()
{
    QVERIFY(m_base.isValid());
    m_baseName = QFile::encodeName(m_base.path());
    const QDir base(m_base.path());
    QVERIFY(base.mkdir(QStringLiteral("Indirizzi")));
    QVERIFY(base.mkdir(QStringLiteral("-trattino")));
    QVERIFY(::mkdir(m_baseName + "/Nicol\xf2", 0755) == 0);
    QFile file(base.filePath(QStringLiteral("nota.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestCommandLine::cleanupTestCase()
{
    QDir::setCurrent(QDir::tempPath());
    ::rmdir(m_baseName + "/Nicol\xf2");
}

void TestCommandLine::answersEachCommandLine_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("dataHome"); // XDG_DATA_HOME, inside the temporary folder
    QTest::addColumn<int>("exitCode"); // -1: the window opens
    QTest::addColumn<QByteArray>("workingFolder"); // inside the temporary folder, when it opens
    QTest::addColumn<QString>("output"); // a part of standard output; empty: none at all
    QTest::addColumn<QString>("error"); // a part of standard error; empty: none at all

    const QString usage = QStringLiteral("Uso: plinaro [OPZIONE]... [CARTELLA]");
    const QString more = QStringLiteral("\nPer maggiori informazioni: plinaro --help\n");
    QTest::newRow("no argument: the current folder")
        << QByteArrayList {} << QByteArray("dati") << -1 << QByteArray("") << ""
        << "";
    QTest::newRow("a folder") << QByteArrayList {"Indirizzi"} << QByteArray("dati") << -1
                              << QByteArray("/Indirizzi") << ""
                              << "";
    QTest::newRow("a folder by its full name")
        << QByteArrayList {m_baseName + "/Indirizzi/"} << QByteArray("dati") << -1
        << QByteArray("/Indirizzi") << ""
        << "";
    QTest::newRow("a folder whose name is not UTF-8")
        << QByteArrayList {"Nicol\xf2"} << QByteArray("dati") << -1 << QByteArray("/Nicol\xf2")
        << ""
        << "";
    QTest::newRow("a folder named like an option, after --")
        << QByteArrayList {"--", "-trattino"} << QByteArray("dati") << -1
        << QByteArray("/-trattino") << ""
        << "";
    QTest::newRow("--user-data: made where missing")
        << QByteArrayList {"--user-data"} << QByteArray("dati/nuova") << -1
        << QByteArray("/dati/nuova/plinaro") << ""
        << "";
    QTest::newRow("--user-data: there already")
        << QByteArrayList {"--user-data"} << QByteArray("dati/nuova") << -1
        << QByteArray("/dati/nuova/plinaro") << ""
        << "";

    QTest::newRow("--import into a folder: entered, no window")
        << QByteArrayList {"--import", "a.csv", "Indirizzi"} << QByteArray("dati") << -1
        << QByteArray("/Indirizzi") << ""
        << "";
    QTest::newRow("--import without its file")
        << QByteArrayList {"--import"} << QByteArray("dati") << 2 << QByteArray() << ""
        << "plinaro: l'opzione '--import' richiede un argomento\n";
    QTest::newRow("--export with an empty file name")
        << QByteArrayList {"--export", ""} << QByteArray("dati") << 2 << QByteArray() << ""
        << "plinaro: l'opzione '--export' richiede un argomento\n";
    QTest::newRow("--import= with nothing after it")
        << QByteArrayList {"--import="} << QByteArray("dati") << 2 << QByteArray() << ""
        << "plinaro: l'opzione '--import' richiede un argomento\n";
    QTest::newRow("--import and --export together")
        << QByteArrayList {"--import", "a.csv", "--export=b.csv"} << QByteArray("dati") << 2
        << QByteArray() << ""
        << "plinaro: si può indicare una sola opzione tra --import, --export, --labels e --check\n";
    QTest::newRow("--import into a folder that does not exist")
        << QByteArrayList {"--import", "a.csv", "Manca"} << QByteArray("dati") << 1 << QByteArray()
        << ""
        << "plinaro: la cartella 'Manca' non esiste\n";
    QTest::newRow("--help names --import and --export")
        << QByteArrayList {"--export", "b.vcf", "--help"} << QByteArray("dati") << 0 << QByteArray()
        << "      --import FILE     importa nell'archivio gli indirizzi di FILE (CSV o vCard)\n"
           "      --export FILE     esporta gli indirizzi dell'archivio in FILE"
        << "";
    QTest::newRow("--help") << QByteArrayList {"--help"} << QByteArray("dati") << 0 << QByteArray()
                            << usage + "\nStampa indirizzi su buste."
                            << "";
    QTest::newRow("--help names the data folder's option")
        << QByteArrayList {"--help"} << QByteArray("dati") << 0 << QByteArray()
        << "\n      --user-data       usa come cartella di lavoro la cartella dei dati\n"
        << "";
    QTest::newRow("-h, before a folder that does not exist")
        << QByteArrayList {"-h", "Manca"} << QByteArray("dati") << 0 << QByteArray()
        << "  -h, --help            mostra questo aiuto ed esce\n"
        << "";
    QTest::newRow("--version") << QByteArrayList {"--version"} << QByteArray("dati") << 0
                               << QByteArray() << "plinaro " PLINARO_VERSION "\n"
                               << "";
    QTest::newRow("the first of --version and --help")
        << QByteArrayList {"--version", "--help"} << QByteArray("dati") << 0 << QByteArray()
        << "plinaro " PLINARO_VERSION "\n"
        << "";

    QTest::newRow("an unknown option")
        << QByteArrayList {"--colore"} << QByteArray("dati") << 2 << QByteArray() << ""
        << "plinaro: opzione non riconosciuta: '--colore'\n" + usage + more;
    QTest::newRow("an unknown short option, after --help")
        << QByteArrayList {"--help", "-x"} << QByteArray("dati") << 2 << QByteArray() << ""
        << "plinaro: opzione non riconosciuta: '-x'\n" + usage + more;
    QTest::newRow("a value given to an option that takes none")
        << QByteArrayList {"--version=2"} << QByteArray("dati") << 2 << QByteArray() << ""
        << "plinaro: l'opzione '--version' non accetta argomenti\n";
    QTest::newRow("two folders") << QByteArrayList {"Indirizzi", "-trattino"} << QByteArray("dati")
                                 << 2 << QByteArray() << ""
                                 << "plinaro: opzione non riconosciuta: '-trattino'\n";
    QTest::newRow("two folders after --")
        << QByteArrayList {"--", "Indirizzi", "-trattino"} << QByteArray("dati") << 2
        << QByteArray() << ""
        << "plinaro: argomento di troppo: '-trattino' (si può indicare una sola cartella)\n";
    QTest::newRow("--user-data and a folder")
        << QByteArrayList {"Indirizzi", "--user-data"} << QByteArray("dati") << 2 << QByteArray()
        << ""
        << "plinaro: --user-data e CARTELLA non si possono usare insieme\n";

    QTest::newRow("a folder that does not exist")
        << QByteArrayList {"Manca"} << QByteArray("dati") << 1 << QByteArray() << ""
        << "plinaro: la cartella 'Manca' non esiste\n";
    QTest::newRow("a file, not a folder")
        << QByteArrayList {"nota.txt"} << QByteArray("dati") << 1 << QByteArray() << ""
        << "plinaro: 'nota.txt' non è una cartella\n";
    QTest::newRow("a folder inside a file")
        << QByteArrayList {"nota.txt/dentro"} << QByteArray("dati") << 1 << QByteArray() << ""
        << "plinaro: non si può entrare nella cartella 'nota.txt/dentro': controllare i "
           "permessi\n";
    QTest::newRow("--user-data where no folder can be made")
        << QByteArrayList {"--user-data"} << QByteArray("nota.txt") << 1 << QByteArray() << ""
        << "plinaro: non si può creare la cartella dei dati '" + m_base.path()
            + "/nota.txt/plinaro': controllare i permessi della cartella che la contiene\n";
}

void TestCommandLine::answersEachCommandLine()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, dataHome);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, workingFolder);
    QFETCH(QString, output);
    QFETCH(QString, error);
    qputenv("XDG_DATA_HOME", m_baseName + '/' + dataHome);
    QVERIFY(QDir::setCurrent(m_base.path()));

    const std::optional<CommandLineReply> reply = replyWithoutWindow(parseCommandLine(arguments));

    QCOMPARE(reply.has_value(), exitCode >= 0);
    if (!reply) {
        QCOMPARE(workingFolderName(), m_baseName + workingFolder);
        return;
    }
    QCOMPARE(reply->exitCode, exitCode);
    QCOMPARE(workingFolderName(), m_baseName); // a refused line enters no folder
    QVERIFY2(output.isEmpty() ? reply->standardOutput.isEmpty()
                              : reply->standardOutput.contains(output),
             qPrintable(reply->standardOutput));
    QVERIFY2(error.isEmpty() ? reply->standardError.isEmpty()
                             : reply->standardError.contains(error),
             qPrintable(reply->standardError));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"

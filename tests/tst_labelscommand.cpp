// plinaro --labels as a script runs it: the exit code, the summary, the blocks too large on
// standard error, and the PDF's labels read back where the sheet puts them.
#include "LabelFixtures.h"
#include "PdfText.h"
#include "ProgramRuns.h"

#include "archive/ArchiveCommands.h"
#include "labels/LabelSettings.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using ProgramRuns::Run;

// The sender is the same for every pair, so even the call with empty strings stores a record
// holding MITT1. That is what makes the fourth live record in init() a pair with a sender and no
// addressee, not a blank one.
AddressFields addressee(const QString &name, const QString &street, const QString &cap,
                        const QString &town, const QString &province)
{
    AddressFields fields;
    fields[Field::INTEST1] = name;
    fields[Field::VIADEST] = street;
    fields[Field::CAPDEST] = cap;
    fields[Field::CITTADEST] = town;
    fields[Field::PROV] = province;
    fields[Field::MITT1] = QStringLiteral("Studio Neri");
    return fields;
}

} // namespace

// The program runs as a process of its own, so the tests reach it through files, arguments and
// environment alone. What a test wants the program to find must be on disk before run().
class TestLabelsCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyLiveRecordOnTheSheet_data();
    void everyLiveRecordOnTheSheet();
    void refusals_data();
    void refusals();
    void blockTooLargeIsNamed();
    void customSheetWithTheSavedShiftAndSender();

private:
    Run run(const QStringList &arguments);
    // The same folder the arguments call "Indirizzi", here as a full path for the code that writes
    // the archive from the test's own process.
    QString folder() const { return m_dir->filePath(QStringLiteral("Indirizzi")); }

    // Replaced by init() before each test and each data row, which removes the old folder with its
    // files. A PDF found here was thus written by the current row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLabelsCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Indirizzi")));
    // This folder has two uses: run() gives it to the program as its data folder, and
    // refusals_data() names it as a folder that exists but has no archive.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("dati/libglabels-3.0/templates")));
    QFile templates(m_dir->filePath(QStringLiteral("dati/libglabels-3.0/templates/prova.xml")));
    QVERIFY(templates.open(QIODevice::WriteOnly));
    // The bytes may still sit in QFile's buffer here. The file is closed when init() returns,
    // before a test starts the program that reads it.
    QCOMPARE(templates.write(LabelFixtures::kTemplates), LabelFixtures::kTemplates.size());
    // Three live pairs, one deleted between them, one with no addressee at all.
    AddressArchive archive(QDir(folder()).filePath(QStringLiteral("indir.salvi")));
    archive.open();
    ArchiveCommands commands(archive);
    commands.save(addressee("Dest1", "Via Roma 1", "00184", "Roma", "RM"));
    // Saved between Dest1 and Dest2 on purpose: if a deleted record still took a label, Dest2
    // would move from the second place to the third and the position checks would fail.
    const qint64 deleted = commands.save(addressee("Cancellato", "", "", "", ""));
    AddressRecord record;
    archive.markDeleted(deleted, record);
    commands.save(addressee("Dest2", "Corso Italia 5", "20121", "Milano", "MI"));
    commands.save(addressee("", "", "", "", ""));
    commands.save(addressee("Dest3", "Via Po 2", "10121", "Torino", "TO"));
}

// The sheets' templates are those the test folder's data folder holds; the program chooses the
// platform that lays the labels out itself.
Run TestLabelsCommand::run(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = ProgramRuns::environmentIn(m_dir->path());
    // Replaces the inherited list instead of adding to it, so label templates installed on the
    // machine can't change which sheet a name finds.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_dir->filePath(QStringLiteral("dati")));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    return ProgramRuns::runIn(process, m_dir->path(), arguments);
}

// Three ways to name a sheet: its size, a product code and an installed template's part number.
// The code is in lower case here while the sheet's name has a capital L, so that row also checks
// that case doesn't matter.
void TestLabelsCommand::everyLiveRecordOnTheSheet_data()
{
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<LabelSheet>("sheet");

    QTest::newRow("a size of the table")
        << "3x8-70x36" << standardSheet(StandardSheet::Sheet3x8_70x36);
    QTest::newRow("a product of the table")
        << "l7162" << standardSheet(StandardSheet::Sheet2x8_99x34);
    QTest::newRow("an installed template") << "P2110" << LabelFixtures::templateSheet();
}

void TestLabelsCommand::everyLiveRecordOnTheSheet()
{
    QFETCH(QString, sheetName);
    QFETCH(LabelSheet, sheet);
    const QString pdf = m_dir->filePath(QStringLiteral("etichette.pdf"));
    const Run result = run({"--labels", sheetName, "etichette.pdf", "Indirizzi"});
    QCOMPARE(result.exitCode, 0);
    // Five records are saved; without the deleted one and the one with no addressee, 3 are left.
    // The path is given relative and must be reported in full.
    QCOMPARE(result.output, QStringLiteral("3 etichette su 1 foglio in %1\n").arg(pdf));

    QString error;
    const QList<PdfText::Page> pages = PdfText::read(pdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    QVERIFY(!PdfText::find(pages[0], QStringLiteral("Cancellato")));
    for (int n = 1; n <= 3; ++n) {
        const PdfText::Word *word = PdfText::find(pages[0], QStringLiteral("Dest%1").arg(n));
        QVERIFY(word);
        // Names count from 1 and places from 0, so Dest3 belongs at place 2. Consecutive places
        // also show that the skipped records leave no empty label behind.
        const QRectF label = sheet.labelRectMm(n - 1);
        QVERIFY(qAbs(word->xMin - label.left() - LabelPages::kInnerMarginMm) <= 0.2);
        QVERIFY(qAbs(word->yMin - label.top() - LabelPages::kInnerMarginMm) <= 0.2);
    }
    // The town's line as the post reads it: CAP, town and province on one line.
    const PdfText::Word *cap = PdfText::find(pages[0], QStringLiteral("20121"));
    // Both values belong to Dest2 alone, so the two words compared come from the same label.
    const PdfText::Word *province = PdfText::find(pages[0], QStringLiteral("MI"));
    QVERIFY(cap && province);
    QVERIFY(qAbs(cap->yMin - province->yMin) < 0.1);
}

// Exit code 1 is for a complete command that can't be carried out, 2 for a command line with an
// argument missing.
void TestLabelsCommand::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");

    QTest::newRow("a sheet of no name")
        << QStringList {"--labels", "4x4", "e.pdf", "Indirizzi"} << 1
        << "plinaro: Il foglio di etichette \"4x4\" non è tra quelli conosciuti";
    QTest::newRow("a folder without an archive")
        << QStringList {"--labels", "L7163", "e.pdf", "dati"} << 1
        << "plinaro: Non c'è nessun indirizzo da stampare sulle etichette.";
    // The expected text is just the path, which the error must name; the wording around it is left
    // open.
    QTest::newRow("a PDF in a folder that does not exist")
        << QStringList {"--labels", "L7163", "manca/e.pdf", "Indirizzi"} << 1 << "manca/e.pdf";
    QTest::newRow("no PDF named") << QStringList {"--labels", "L7163"} << 2
                                  << "plinaro: l'opzione '--labels' richiede il foglio e il nome";
}

void TestLabelsCommand::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // A row may give just a part of the message, so the text is searched for and not compared
    // whole.
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
    QVERIFY(result.output.isEmpty());
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("e.pdf"))));
}

void TestLabelsCommand::blockTooLargeIsNamed()
{
    {
        // The inner block ends the archive object's life before the program opens the same file
        // from its own process.
        AddressArchive archive(QDir(folder()).filePath(QStringLiteral("indir.salvi")));
        archive.open();
        // The field's 40 characters, wider than 62 mm even at 8 pt.
        ArchiveCommands(archive).save(addressee("AMMINISTRAZIONE CONDOMINIALE GLADIOLI 12",
                                                "Via Po 3", "10121", "Torino", "TO"));
    }
    const Run result = run({"--labels", "3x11-70x25.4", "e.pdf", "Indirizzi"});
    // A block that doesn't fit is a warning: the run still succeeds, and the count of 4 is the
    // three pairs from init() plus this one.
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.output.startsWith(QStringLiteral("4 etichette su 1 foglio")));
    QVERIFY2(result.error.contains(
                 QStringLiteral("plinaro: l'indirizzo \"AMMINISTRAZIONE CONDOMINIALE GLADIOLI 12\" "
                                "non entra nell'etichetta neanche a 8 punti\n")),
             qPrintable(result.error));
}

void TestLabelsCommand::customSheetWithTheSavedShiftAndSender()
{
    LabelSettings settings;
    settings.custom = LabelFixtures::customSheet();
    settings.withSender = true;
    // The shift is stored under the key of the sheet it belongs to, so it has to go under the
    // custom key to act on "Personalizzato".
    settings.setShift(LabelSettings::kCustomKey, QPointF(1, 2));
    const QString config = m_dir->filePath(QStringLiteral("config/plinaro"));
    QVERIFY(QDir().mkpath(config));
    // Must come before run(): the command line has no argument for the shift or the sender, so the
    // program can learn both just from these saved settings.
    LabelSettingsStore(config).save(settings);

    const Run result = run({"--labels", "Personalizzato", "e.pdf", "Indirizzi"});
    QCOMPARE(result.exitCode, 0);
    QString error;
    const QList<PdfText::Page> pages
        = PdfText::read(m_dir->filePath(QStringLiteral("e.pdf")), &error);
    QCOMPARE(pages.size(), 1);
    // The second label's sender at its inner corner, moved by the shift; its block below.
    const QRectF label = settings.custom.labelRectMm(1).translated(1, 2);
    const PdfText::Word *dest = PdfText::find(pages[0], QStringLiteral("Dest2"));
    QVERIFY(dest);
    QVERIFY(qAbs(dest->xMin - label.left() - LabelPages::kInnerMarginMm) <= 0.2);
    // The sender takes the top of the label, so the addressee's first line must start more than 2
    // mm below the inner corner where it would otherwise be.
    QVERIFY(dest->yMin > label.top() + LabelPages::kInnerMarginMm + 2);
    // All the pairs share one sender, so "Studio" is printed on each label. Every word is tried
    // until one lies at the second label's corner, since a single search could return another
    // label's.
    bool senderFound = false;
    for (const PdfText::Word &word : pages[0].words) {
        if (word.text == QStringLiteral("Studio")
            && qAbs(word.xMin - label.left() - LabelPages::kInnerMarginMm) <= 0.2
            && qAbs(word.yMin - label.top() - LabelPages::kInnerMarginMm) <= 0.2)
            senderFound = true;
    }
    QVERIFY(senderFound);
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included after it,
// below.
QTEST_MAIN(TestLabelsCommand)
#include "tst_labelscommand.moc"

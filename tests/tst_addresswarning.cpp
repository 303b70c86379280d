// The question before STAMPA when an addressee breaks the post's rules: one envelope says what is
// wrong, many say how many and name the first ten by their list numbers; Cancel prints nothing,
// OK prints, and an envelope agreed to is not asked about again.

#include "MainUFixture.h"
#include "TestPrinter.h"

#include "archive/ArchiveCommands.h"

using namespace TestPrinter;

namespace {

// Offsets that keep every line inside the test queue's printable area: no cut question.
const QStringList kInsideOffsets {"120", "20", "20", "20"};

// An addressee with nothing wrong but what prov brings: "MI" passes and "XX" gives exactly one
// complaint. The tests change single fields from here, so each question can be foretold word for
// word.
AddressFields pair(const QString &name, const QString &prov)
{
    AddressFields fields;
    fields[Field::INTEST1] = name;
    fields[Field::INTEST2] = QStringLiteral("Ufficio acquisti");
    fields[Field::VIADEST] = QStringLiteral("Via Roma 1");
    fields[Field::CAPDEST] = QStringLiteral("20121");
    fields[Field::CITTADEST] = QStringLiteral("Milano");
    fields[Field::PROV] = prov;
    fields[Field::MITT1] = QStringLiteral("Mittente");
    return fields;
}

// Fills each address box, also with empty texts, so nothing left in a box can slip into the
// envelope.
void typeInto(const MainWindowFixture &f, const AddressFields &fields)
{
    for (Field field : kAddressFields)
        f.box(field)->setText(fields[field]);
}

// An archive of count addresses with a wrong sigla, then one that is right.
void saveArchive(const QString &folder, int count)
{
    // The file lies in the fixture's own folder, and the tests save it before clicking MostraBtn,
    // which shows the addresses in the list.
    AddressArchive archive(QDir(folder).filePath(QStringLiteral("indir.salvi")));
    archive.open();
    ArchiveCommands commands(archive);
    for (int i = 0; i < count; ++i)
        commands.save(pair(QStringLiteral("Ditta %1").arg(i), QStringLiteral("XX")));
    // The right address comes last, so the wrong ones have the numbers 0 to count - 1, the same as
    // in their names.
    commands.save(pair(QStringLiteral("Ditta giusta"), QStringLiteral("MI")));
}

} // namespace

class TestAddressWarning : public QObject
{
    Q_OBJECT

private slots:
    void oneEnvelopeCancelled();
    void oneEnvelopeAgreedIsNotAskedAgain();
    void rightAddressIsNotAsked();
    void manyEnvelopesNameTheFirstTen();
    void manyEnvelopesCancelledPrintNone();
};

void TestAddressWarning::oneEnvelopeCancelled()
{
    // No test printer is required here, as Cancel must keep any job from being sent.
    MainWindowFixture f;
    writeAlignment(f.folder.path(), kInsideOffsets);
    // Two faults in one envelope: the last line has 45 characters, and the province is typed as a
    // name. One question must report both and ask once at the end.
    AddressFields fields
        = pair(QStringLiteral("Ditta Rossi"), QStringLiteral("Provincia di Milano"));
    fields[Field::CITTADEST] = QStringLiteral("San Donato Milanese");
    typeInto(f, fields);
    // The queue may already hold jobs, so the list is compared with its earlier state rather than
    // with an empty one.
    const QString jobsBefore = allJobs();
    // The fixture answers in the user's place and records each question, so the click does not
    // wait for a dialog.
    f.prompts.confirmAnswer = false;

    f.click(QStringLiteral("StampaBtn"));

    QCOMPARE(f.prompts.confirmations,
             QStringList {"La riga «20121 San Donato Milanese Provincia di Milano» supera i 44 "
                          "caratteri che la posta legge. «Provincia di Milano» non è la sigla di "
                          "una provincia italiana né il nome di uno stato estero. Stampare lo "
                          "stesso?"});
    QCOMPARE(allJobs(), jobsBefore);
    // Cancel is not remembered: the next STAMPA asks again.
    f.click(QStringLiteral("StampaBtn"));
    QCOMPARE(f.prompts.confirmations.size(), 2);
}

void TestAddressWarning::oneEnvelopeAgreedIsNotAskedAgain()
{
    REQUIRE_TEST_PRINTER();
    MainWindowFixture f;
    writeAlignment(f.folder.path(), kInsideOffsets);
    AddressFields fields = pair(QStringLiteral("Ditta Rossi"), QStringLiteral("MI"));
    // Three digits instead of five, and nothing else wrong, so the question has a single
    // complaint.
    fields[Field::CAPDEST] = QStringLiteral("184");
    typeInto(f, fields);

    // The old PDF is removed before each STAMPA, so a file left by an earlier job cannot pass for
    // the new one.
    QFile::remove(pdfPath());
    f.click(QStringLiteral("StampaBtn"));
    QCOMPARE(f.prompts.confirmations,
             QStringList {"Il CAP «184» non è di cinque cifre. Stampare lo stesso?"});
    // The print system writes the file on its own time, so the check is repeated for up to 30
    // seconds while events are handled.
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);

    QFile::remove(pdfPath());
    f.click(QStringLiteral("StampaBtn"));
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    // Still the one question from the first STAMPA: the second printed without asking.
    QCOMPARE(f.prompts.confirmations.size(), 1);
    QVERIFY(f.prompts.errors.isEmpty());

    // Another address is another envelope.
    f.box(Field::CAPDEST)->setText(QStringLiteral("2012"));
    f.prompts.confirmAnswer = false;
    f.click(QStringLiteral("StampaBtn"));
    // The changed CAP brings a new question. Were the agreement kept for the window instead of the
    // envelope, the count would still be 1.
    QCOMPARE(f.prompts.confirmations.size(), 2);
    QCOMPARE(f.prompts.confirmations.back(),
             "Il CAP «2012» non è di cinque cifre. Stampare lo stesso?");
}

void TestAddressWarning::rightAddressIsNotAsked()
{
    REQUIRE_TEST_PRINTER();
    MainWindowFixture f;
    writeAlignment(f.folder.path(), kInsideOffsets);
    typeInto(f, pair(QStringLiteral("Ditta Rossi"), QStringLiteral("MI")));
    QFile::remove(pdfPath());
    f.click(QStringLiteral("StampaBtn"));
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    // Comparing with an empty list instead of a count shows the text of an unwanted question when
    // this fails.
    QCOMPARE(f.prompts.confirmations, QStringList());
}

void TestAddressWarning::manyEnvelopesNameTheFirstTen()
{
    REQUIRE_TEST_PRINTER();
    MainWindowFixture f;
    // Twelve wrong and one right, 13 in all: more than the ten that are named, so the list must be
    // shortened.
    saveArchive(f.folder.path(), 12);
    writeAlignment(f.folder.path(), kInsideOffsets);
    f.click(QStringLiteral("MostraBtn"));
    QTest::keyClick(f.list(), Qt::Key_A, Qt::ControlModifier);
    QFile::remove(pdfPath());

    f.click(QStringLiteral("StampaBtn"));

    // The first question is the usual one about the number of envelopes; the second, about the
    // rules, follows because the first was answered OK.
    QCOMPARE(f.prompts.confirmations.size(), 2);
    QCOMPARE(f.prompts.confirmations[0], "Stampare 13 buste, una per ogni indirizzo selezionato?");
    QString expected = "12 buste su 13 non rispettano le regole della posta:\n";
    // Ten lines, numbers 0 to 9. arg() replaces both %1 in a line, the list number and the one in
    // the name. Of the 12 wrong ones, 12 - 10 = 2 remain for the closing line.
    for (int i = 0; i < 10; ++i)
        expected += QStringLiteral("\nn. %1 Ditta %1 Ufficio acquisti: «XX» non è la sigla di una "
                                   "provincia italiana né il nome di uno stato estero.")
                        .arg(i);
    expected += "\n... e altre 2.\n\nStampare lo stesso tutte le 13 buste?";
    QCOMPARE(f.prompts.confirmations[1], expected);
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    QString error;
    // OK prints the whole selection, the wrong addresses along with the right one.
    QCOMPARE(PdfText::read(pdfPath(), &error).size(), 13);

    // Agreed once, the same envelopes go without the question.
    QTest::keyClick(f.list(), Qt::Key_A, Qt::ControlModifier);
    QFile::remove(pdfPath());
    f.click(QStringLiteral("StampaBtn"));
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    // Two questions from the first round and one from the second: the number of envelopes is asked
    // again, the rules are not.
    QCOMPARE(f.prompts.confirmations.size(), 3);
    QVERIFY(f.prompts.confirmations[2].startsWith("Stampare 13 buste"));
}

void TestAddressWarning::manyEnvelopesCancelledPrintNone()
{
    MainWindowFixture f;
    // One wrong and one right address are enough for the singular wording, and with fewer than
    // eleven wrong there is no closing line about others.
    saveArchive(f.folder.path(), 1);
    writeAlignment(f.folder.path(), kInsideOffsets);
    f.click(QStringLiteral("MostraBtn"));
    QTest::keyClick(f.list(), Qt::Key_A, Qt::ControlModifier);
    const QString jobsBefore = allJobs();
    // One answer for each question in turn: OK to the number of envelopes, Cancel to the broken
    // rules. A single answer for both could not reach the second question and refuse it.
    f.prompts.answers = {true, false};

    f.click(QStringLiteral("StampaBtn"));

    QCOMPARE(f.prompts.confirmations.size(), 2);
    QCOMPARE(f.prompts.confirmations[1],
             "1 busta su 2 non rispetta le regole della posta:\n\nn. 0 Ditta 0 Ufficio acquisti: "
             "«XX» non è la sigla di una provincia italiana né il nome di uno stato estero.\n\n"
             "Stampare lo stesso tutte le 2 buste?");
    // Cancel holds back the right address too, not just the wrong one.
    QCOMPARE(allJobs(), jobsBefore);
}

// The tests click through a real window, so they need the full application object.
QTEST_MAIN(TestAddressWarning)
#include "tst_addresswarning.moc"

// The questions before a print: the paper the printer lacks, the text its border would cut.
#include "MainUFixture.h"

#include "TestPrinter.h"

#include "alignment/AlignmentStore.h"
#include "app/dialogs/BustaDialog.h"
#include "app/dialogs/PrintQuestions.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <memory>

Q_DECLARE_METATYPE(EnvelopeFormat)

namespace {

using TestPrinter::NamedQueue;

constexpr const char *kClockwise = "plinaro-clockwise";
constexpr const char *kAnticlockwise = "plinaro-anticlockwise";

EnvelopeLayout pageWithSenderAt(int left)
{
    EnvelopeLayout page;
    page.band.labels.push_back({Label::QRMITT1, QFont(), qreal(left), 23, QStringLiteral("M")});
    page.band.labels.push_back({Label::QRINTEST1, QFont(), 180, 220, QStringLiteral("D")});
    return page;
}

// A printer whose area begins 12 mm from the page's left edge: the sender at 24 layout units
// (11.35 mm from the edge) reaches out of it, and so at 20.
PrintableArea::PrinterArea areaOf(const QString &printer)
{
    return {printer, QRectF(QPointF(12, 5), QPointF(290, 205)), true};
}

void typePair(MainWindowFixture &fixture)
{
    fixture.box(Field::INTEST1)->setText(QStringLiteral("Ditta Rossi"));
    fixture.box(Field::INTEST2)->setText(QStringLiteral("Ufficio acquisti"));
    fixture.box(Field::VIADEST)->setText(QStringLiteral("Via Roma 1"));
    fixture.box(Field::CAPDEST)->setText(QStringLiteral("20121"));
    fixture.box(Field::CITTADEST)->setText(QStringLiteral("Milano"));
    fixture.box(Field::PROV)->setText(QStringLiteral("MI"));
    fixture.box(Field::MITT1)->setText(QStringLiteral("Mario Bianchi"));
}

// BUSTA as the user goes through it: the printer (empty: the system's default) from the list, the
// format's button and sizes, OK.
void chooseInBusta(MainWindowFixture &fixture, const QString &printer, const EnvelopeFormat &format)
{
    fixture.click(QStringLiteral("BustaBtn"));
    auto *dialog = fixture.window->findChild<BustaDialog *>();
    QVERIFY(dialog);
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Stampanti"));
    QVERIFY(list);
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == printer)
            list->setCurrentRow(row);
    }
    QCOMPARE(dialog->printer(), printer);
    auto *paper = dialog->findChild<QRadioButton *>(QLatin1String(format.row().objectName));
    QVERIFY(paper);
    paper->click();
    if (format.paper == PaperFormat::Custom) {
        dialog->findChild<QSpinBox *>(QStringLiteral("Larghezza"))->setValue(format.widthMm);
        dialog->findChild<QSpinBox *>(QStringLiteral("Altezza"))->setValue(format.heightMm);
    }
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    QTRY_VERIFY(!fixture.window->findChild<BustaDialog *>());
    QCOMPARE(AlignmentStore(fixture.folder.path()).loadFormat().paper, format.paper);
}

} // namespace

class TestPrintQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void question_data();
    void question();
    void paperQuestion();
    void askedOnceForTheSamePage_data();
    void askedOnceForTheSamePage();
    void cancelIsAskedAgain();
    void stampaAsksBeforeTheTextIsCut();
    void stampaAsksForAPaperThePrinterLacks_data();
    void stampaAsksForAPaperThePrinterLacks();
    void cutQuestionFollowsTheDriversTurn_data();
    void cutQuestionFollowsTheDriversTurn();
    void provaAsksForAPaperThePrinterLacks();

private:
    std::unique_ptr<NamedQueue> m_clockwise;
    std::unique_ptr<NamedQueue> m_anticlockwise;
    QTemporaryDir m_ppdFolder;
};

void TestPrintQuestions::initTestCase()
{
    if (qEnvironmentVariableIsEmpty(TestPrinter::kPrintDirVariable))
        return; // the tests that need the queues skip
    const QString clockwisePpd = QFINDTESTDATA("turning-printer.ppd");
    m_clockwise = std::make_unique<NamedQueue>(kClockwise, clockwisePpd);
    m_anticlockwise = std::make_unique<NamedQueue>(
        kAnticlockwise, TestPrinter::anticlockwiseTwin(clockwisePpd, m_ppdFolder.path()));
    QVERIFY(m_clockwise->isReady() && m_anticlockwise->isReady());
}

void TestPrintQuestions::cleanupTestCase()
{
    m_clockwise.reset();
    m_anticlockwise.reset();
}

void TestPrintQuestions::question_data()
{
    QTest::addColumn<double>("senderMm");
    QTest::addColumn<bool>("senderWhole");
    QTest::addColumn<double>("cityMm"); // 0: not cut
    QTest::addColumn<QString>("text");
    QTest::newRow("the sender") << 1.1 << false << 0.0
                                << "Il mittente esce di 1,1 mm dall'area stampabile della "
                                   "stampante: stampare lo stesso?";
    QTest::newRow("rounded up to the tenth") << 1.01 << false << 0.0
                                             << "Il mittente esce di 1,1 mm dall'area stampabile "
                                                "della stampante: stampare lo stesso?";
    QTest::newRow("a trace is a tenth") << 0.004 << false << 0.0
                                        << "Il mittente esce di 0,1 mm dall'area stampabile "
                                           "della stampante: stampare lo stesso?";
    QTest::newRow("a line that would not print at all")
        << 7.5 << true << 0.0
        << "La prima riga del mittente non verrebbe stampata: stampare lo stesso?";
    QTest::newRow("two labels, one line each")
        << 6.9 << false << 2.0
        << "Il mittente esce di 6,9 mm dall'area stampabile della stampante.\nLa città del "
           "destinatario esce di 2,0 mm dall'area stampabile della stampante.\nStampare lo stesso?";
    QTest::newRow("a vanished line and a cut one")
        << 9.0 << true << 2.0
        << "La prima riga del mittente non verrebbe stampata.\nLa città del destinatario esce "
           "di 2,0 mm dall'area stampabile della stampante.\nStampare lo stesso?";
}

void TestPrintQuestions::question()
{
    QFETCH(double, senderMm);
    QFETCH(bool, senderWhole);
    QFETCH(double, cityMm);
    std::vector<LabelCut> cuts {{Label::QRMITT1, senderMm, senderWhole}};
    if (cityMm > 0)
        cuts.push_back({Label::QRCITTADEST, cityMm, false});
    QTEST(PrintQuestions::cutQuestion(cuts), "text");
}

void TestPrintQuestions::paperQuestion()
{
    QCOMPARE(PrintQuestions::paperQuestion(QStringLiteral("Ufficio"), {PaperFormat::C4}),
             QStringLiteral("La stampante «Ufficio» non ha il formato C4 (324 × 229 mm): uscirebbe "
                            "un foglio del formato predefinito della stampante e le righe "
                            "finirebbero altrove. Stampare lo stesso?"));
    QCOMPARE(
        PrintQuestions::paperQuestion(QStringLiteral("Ufficio"), {PaperFormat::Custom, 100, 200}),
        QStringLiteral("La stampante «Ufficio» non ha il formato personalizzato (200 × 100 mm): "
                       "uscirebbe un foglio del formato predefinito della stampante e le "
                       "righe finirebbero altrove. Stampare lo stesso?"));
}

void TestPrintQuestions::askedOnceForTheSamePage_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<int>("senderLeft");
    QTest::addColumn<bool>("askedAgain");
    QTest::newRow("the same page") << "Laser" << EnvelopeFormat {} << 24 << false;
    QTest::newRow("another printer") << "Ufficio" << EnvelopeFormat {} << 24 << true;
    QTest::newRow("another format") << "Laser" << EnvelopeFormat {PaperFormat::DL} << 24 << true;
    QTest::newRow("another turn") << "Laser"
                                  << EnvelopeFormat {PaperFormat::A4, 0, 0, PageTurn::Left} << 24
                                  << true;
    QTest::newRow("the sender moved") << "Laser" << EnvelopeFormat {} << 20 << true;
}

void TestPrintQuestions::askedOnceForTheSamePage()
{
    QFETCH(QString, printer);
    QFETCH(EnvelopeFormat, format);
    QFETCH(int, senderLeft);
    QFETCH(bool, askedAgain);
    RecordingPrompts prompts;
    PrintQuestions questions(prompts);
    QVERIFY(questions.allowCuts(areaOf("Laser"), {}, {pageWithSenderAt(24)}));
    QCOMPARE(prompts.confirmations.size(), 1);
    QVERIFY(questions.allowCuts(areaOf(printer), format, {pageWithSenderAt(senderLeft)}));
    QCOMPARE(prompts.confirmations.size(), askedAgain ? 2 : 1);
    // Nothing cut: nothing asked.
    QVERIFY(questions.allowCuts(areaOf("Altra"), format, {pageWithSenderAt(100)}));
    QCOMPARE(prompts.confirmations.size(), askedAgain ? 2 : 1);
}

void TestPrintQuestions::cancelIsAskedAgain()
{
    RecordingPrompts prompts;
    prompts.confirmAnswer = false;
    PrintQuestions questions(prompts);
    QVERIFY(!questions.allowCuts(areaOf("Laser"), {}, {pageWithSenderAt(24)}));
    QVERIFY(!questions.allowCuts(areaOf("Laser"), {}, {pageWithSenderAt(24)}));
    QCOMPARE(prompts.confirmations.size(), 2);
    prompts.confirmAnswer = true;
    QVERIFY(questions.allowCuts(areaOf("Laser"), {}, {pageWithSenderAt(24)}));
    QVERIFY(questions.allowCuts(areaOf("Laser"), {}, {pageWithSenderAt(24)}));
    QCOMPARE(prompts.confirmations.size(), 3);
}

void TestPrintQuestions::stampaAsksBeforeTheTextIsCut()
{
    if (TestPrinter::defaultPrinterName().isEmpty())
        QSKIP("no test printer: tools/test.sh starts one");
    MainWindowFixture fixture;
    writeAlignment(fixture.folder.path(), {"120", "20", "20", "-20"});
    fixture.box(Field::INTEST1)->setText(QStringLiteral("Ditta Rossi"));
    fixture.box(Field::INTEST2)->setText(QStringLiteral("Ufficio acquisti"));
    fixture.box(Field::VIADEST)->setText(QStringLiteral("Via Roma 1"));
    fixture.box(Field::CAPDEST)->setText(QStringLiteral("20121"));
    fixture.box(Field::CITTADEST)->setText(QStringLiteral("Milano"));
    fixture.box(Field::PROV)->setText(QStringLiteral("MI"));
    fixture.box(Field::MITT1)->setText(QStringLiteral("Mario Bianchi"));
    const QString jobsBefore = TestPrinter::allJobs();
    fixture.prompts.confirmAnswer = false;
    fixture.click(QStringLiteral("StampaBtn"));
    QCOMPARE(fixture.prompts.confirmations.size(), 1);
    const QString asked = fixture.prompts.confirmations[0];
    QVERIFY2(asked.startsWith(QStringLiteral("Il mittente esce di ")), qPrintable(asked));
    QVERIFY2(asked.endsWith(QStringLiteral(" mm dall'area stampabile della stampante: stampare lo "
                                           "stesso?")),
             qPrintable(asked));
    QTest::qWait(500);
    QCOMPARE(TestPrinter::allJobs(), jobsBefore); // Cancel sent nothing
    QCOMPARE(fixture.prompts.errors, QStringList());

    fixture.prompts.confirmAnswer = true;
    QTest::qWait(600); // past the double-click interval
    fixture.click(QStringLiteral("StampaBtn"));
    QCOMPARE(fixture.prompts.confirmations.size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(TestPrinter::allJobs() != jobsBefore, 10000);
    // The same printer, format and places: not asked again in this run.
    QTest::qWait(600);
    fixture.click(QStringLiteral("StampaBtn"));
    QCOMPARE(fixture.prompts.confirmations.size(), 2);
    // Offsets that keep the text inside are printed without a question.
    writeAlignment(fixture.folder.path(), {"120", "20", "20", "20"});
    QTest::qWait(600);
    fixture.click(QStringLiteral("StampaBtn"));
    QCOMPARE(fixture.prompts.confirmations.size(), 2);
    QCOMPARE(fixture.prompts.errors, QStringList());
}

// The Generic PDF driver lists DL and C6 but no C4 and no size of one's own; the turning driver
// takes sizes from 100 x 140 to 216 x 356 mm. Measured: a job for a paper the driver lacks comes
// out on its default sheet, every line 55 mm from its place.
void TestPrintQuestions::stampaAsksForAPaperThePrinterLacks_data()
{
    QTest::addColumn<QString>("printer"); // empty: the default test queue
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<bool>("asked");
    QTest::newRow("DL, listed") << "" << EnvelopeFormat {PaperFormat::DL} << false;
    QTest::newRow("C4, lacking") << "" << EnvelopeFormat {PaperFormat::C4} << true;
    QTest::newRow("Italian 11 x 23, lacking") << "" << EnvelopeFormat {PaperFormat::IT} << true;
    QTest::newRow("custom, no custom sizes")
        << "" << EnvelopeFormat {PaperFormat::Custom, 200, 100} << true;
    QTest::newRow("custom within the driver's range")
        << kClockwise << EnvelopeFormat {PaperFormat::Custom, 200, 100} << false;
    QTest::newRow("custom outside the driver's range")
        << kClockwise << EnvelopeFormat {PaperFormat::Custom, 330, 250} << true;
}

void TestPrintQuestions::stampaAsksForAPaperThePrinterLacks()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QString, printer);
    QFETCH(EnvelopeFormat, format);
    QFETCH(bool, asked);
    MainWindowFixture fixture;
    // The blocks where each format puts them, within its border and above its bottom strip.
    writeAlignment(fixture.folder.path(), {"0", "0", "20", "20"});
    typePair(fixture);
    chooseInBusta(fixture, printer, format);
    const QString queue = printer.isEmpty() ? TestPrinter::defaultPrinterName() : printer;
    const QString jobsBefore = TestPrinter::allJobs();
    fixture.prompts.confirmAnswer = false;
    fixture.click(QStringLiteral("StampaBtn"));
    const QString question = PrintQuestions::paperQuestion(queue, format);
    QVERIFY2(fixture.prompts.confirmations.contains(question) == asked,
             qPrintable(fixture.prompts.confirmations.join(u'|')));
    QCOMPARE(fixture.prompts.errors, QStringList());
    if (!asked)
        return;
    QTest::qWait(500);
    QCOMPARE(TestPrinter::allJobs(), jobsBefore); // Cancel sent nothing

    // Printed all the same: the job asks for the format's paper, which the printer will replace.
    fixture.prompts.confirmAnswer = true;
    QTest::qWait(600); // past the double-click interval
    fixture.click(QStringLiteral("StampaBtn"));
    QTRY_VERIFY_WITH_TIMEOUT(TestPrinter::allJobs() != jobsBefore, 10000);
    QCOMPARE(fixture.prompts.confirmations.count(question), 2);
    QCOMPARE(fixture.prompts.errors, QStringList());
}

// The design's A4 page through a driver that turns it clockwise puts the sender's first line in
// the portrait sheet's wide 12.7 mm edge, at the page's top; the anticlockwise driver puts that
// edge at the page's bottom, below every line.
void TestPrintQuestions::cutQuestionFollowsTheDriversTurn_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("clockwise") << kClockwise
                               << QStringList {"La prima riga del mittente non verrebbe stampata: "
                                               "stampare lo stesso?"};
    QTest::newRow("anticlockwise") << kAnticlockwise << QStringList();
}

void TestPrintQuestions::cutQuestionFollowsTheDriversTurn()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QString, printer);
    MainWindowFixture fixture;
    writeAlignment(fixture.folder.path(), {"120", "20", "0", "0"});
    typePair(fixture);
    chooseInBusta(fixture, printer, EnvelopeFormat {});
    fixture.prompts.confirmAnswer = false;
    fixture.click(QStringLiteral("StampaBtn"));
    QTEST(fixture.prompts.confirmations, "asked");
    QCOMPARE(fixture.prompts.errors, QStringList());
}

// PROVA's sheet is the envelope's paper too: on a printer that lacks it, Cancel sends nothing.
void TestPrintQuestions::provaAsksForAPaperThePrinterLacks()
{
    REQUIRE_TEST_PRINTER();
    MainWindowFixture fixture;
    fixture.click(QStringLiteral("ResetBtn")); // offsets in the boxes, as PROVA takes them
    QVERIFY(WindowControls::chooseEnvelope(fixture.window.get(), {PaperFormat::C4}));
    const QString jobsBefore = TestPrinter::allJobs();
    fixture.prompts.confirmAnswer = false;
    fixture.click(QStringLiteral("ProvaBtn"));
    QVERIFY2(fixture.prompts.errors.isEmpty(), qPrintable(fixture.prompts.errors.join('|')));
    QCOMPARE(fixture.prompts.confirmations,
             QStringList {PrintQuestions::paperQuestion(TestPrinter::defaultPrinterName(),
                                                        {PaperFormat::C4})});
    QTest::qWait(500);
    QCOMPARE(TestPrinter::allJobs(), jobsBefore);
}

QTEST_MAIN(TestPrintQuestions)
#include "tst_printquestions.moc"

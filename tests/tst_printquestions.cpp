// The questions before a print: the paper the printer lacks, the text its border would cut.
#include "MainUFixture.h"

#include "TestPrinter.h"

#include "alignment/AlignmentStore.h"
#include "app/dialogs/BustaDialog.h"
#include "app/dialogs/PrintQuestions.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <memory>

Q_DECLARE_METATYPE(EnvelopeFormat)

namespace {

using TestPrinter::NamedQueue;

constexpr const char *kClockwise = "plinaro-clockwise";
constexpr const char *kAnticlockwise = "plinaro-anticlockwise";
constexpr const char *kOther = "plinaro-questions-other"; // the test queue's driver too

// The test queue's Generic PDF driver leaves 36 pt (12.7 mm) of the sheet's short edges
// unprinted, for A4 and DL alike; the landscape page lies on the sheet turned a quarter, so that
// border is the page's left one. The labels here reach past it.
constexpr double kAreaLeftMm = 12.7;

// A label whose ink begins inkLeftMm from the page's left edge. Labels are placed in 1/96 inch
// from a 5 mm margin, and where a glyph's ink begins within its box is the font's.
EnvelopeLabel labelInkedFrom(Label label, double inkLeftMm, qreal top, const QString &text)
{
    EnvelopeLabel placed {label, QFont(), 0, top, text};
    placed.left = (inkLeftMm - PrintableArea::inkedRect(placed).left()) * 96 / 25.4;
    return placed;
}

// The sender at the given place in layout units: at 24 or 20 it reaches past the left border,
// at 100 it is well inside it.
EnvelopeLayout pageWithSenderAt(int left)
{
    EnvelopeLayout page;
    page.band.labels.push_back({Label::QRMITT1, QFont(), qreal(left), 23, QStringLiteral("M")});
    page.band.labels.push_back({Label::QRINTEST1, QFont(), 180, 220, QStringLiteral("D")});
    return page;
}

// What the user reads when the printer lacks the envelope's paper.
QString paperMissing(const QString &printer, const QString &paperInWords)
{
    return QStringLiteral("La stampante «%1» non ha il formato %2: uscirebbe un foglio del "
                          "formato predefinito della stampante e le righe finirebbero altrove. "
                          "Stampare lo stesso?")
        .arg(printer, paperInWords);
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
    QVERIFY(WindowControls::choosePrinter(dialog, printer));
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
    void paperQuestion_data();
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
    std::unique_ptr<NamedQueue> m_other;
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
    m_other = std::make_unique<NamedQueue>(kOther);
    QVERIFY(m_clockwise->isReady() && m_anticlockwise->isReady() && m_other->isReady());
}

void TestPrintQuestions::cleanupTestCase()
{
    m_clockwise.reset();
    m_anticlockwise.reset();
    m_other.reset();
}

// The question as the window's print asks it of the test queue, for labels whose ink reaches
// the given millimetres past its left border: a short sender "M" that far out would leave no ink
// inside at 7.5 mm.
void TestPrintQuestions::question_data()
{
    QTest::addColumn<double>("senderOutMm");
    QTest::addColumn<double>("cityOutMm"); // 0: inside
    QTest::addColumn<QString>("text");
    QTest::newRow("the sender") << 1.1 << 0.0
                                << "Il mittente esce di 1,1 mm dall'area stampabile della "
                                   "stampante: stampare lo stesso?";
    QTest::newRow("rounded up to the tenth") << 1.01 << 0.0
                                             << "Il mittente esce di 1,1 mm dall'area stampabile "
                                                "della stampante: stampare lo stesso?";
    QTest::newRow("a trace is a tenth") << 0.004 << 0.0
                                        << "Il mittente esce di 0,1 mm dall'area stampabile "
                                           "della stampante: stampare lo stesso?";
    QTest::newRow("a line that would not print at all")
        << 7.5 << 0.0 << "La prima riga del mittente non verrebbe stampata: stampare lo stesso?";
    QTest::newRow("two labels, one line each")
        << 1.9 << 2.0
        << "Il mittente esce di 1,9 mm dall'area stampabile della stampante.\nLa città del "
           "destinatario esce di 2,0 mm dall'area stampabile della stampante.\nStampare lo stesso?";
    QTest::newRow("a vanished line and a cut one")
        << 9.0 << 2.0
        << "La prima riga del mittente non verrebbe stampata.\nLa città del destinatario esce "
           "di 2,0 mm dall'area stampabile della stampante.\nStampare lo stesso?";
}

void TestPrintQuestions::question()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(double, senderOutMm);
    QFETCH(double, cityOutMm);
    EnvelopeLayout page;
    page.band.labels.push_back(
        labelInkedFrom(Label::QRMITT1, kAreaLeftMm - senderOutMm, 23, QStringLiteral("M")));
    page.band.labels.push_back({Label::QRINTEST1, QFont(), 180, 220, QStringLiteral("Rossi")});
    page.band.labels.push_back(labelInkedFrom(Label::QRCITTADEST,
                                              cityOutMm > 0 ? kAreaLeftMm - cityOutMm : 40, 300,
                                              QStringLiteral("Milano")));
    RecordingPrompts prompts;
    prompts.confirmAnswer = false;
    PrintQuestions questions(prompts);
    QVERIFY(!questions.allow(QString(), {}, {page}));
    QCOMPARE(prompts.confirmations.size(), 1);
    QTEST(prompts.confirmations[0], "text");
}

void TestPrintQuestions::paperQuestion_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QString>("paper"); // the paper in the question's words
    QTest::newRow("C4") << EnvelopeFormat {PaperFormat::C4} << "C4 (324 × 229 mm)";
    QTest::newRow("a size of one's own, long side first")
        << EnvelopeFormat {PaperFormat::Custom, 100, 200} << "personalizzato (200 × 100 mm)";
}

// The paper is asked before any cut, and on Cancel nothing else is.
void TestPrintQuestions::paperQuestion()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(EnvelopeFormat, format);
    QFETCH(QString, paper);
    RecordingPrompts prompts;
    prompts.confirmAnswer = false;
    PrintQuestions questions(prompts);
    QVERIFY(!questions.allow(QString(), format, {pageWithSenderAt(24)}));
    QCOMPARE(prompts.confirmations,
             QStringList {paperMissing(TestPrinter::defaultPrinterName(), paper)});
}

void TestPrintQuestions::askedOnceForTheSamePage_data()
{
    QTest::addColumn<QString>("printer"); // empty: the default test queue
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<int>("senderLeft");
    QTest::addColumn<bool>("askedAgain");
    QTest::newRow("the same page") << "" << EnvelopeFormat {} << 24 << false;
    QTest::newRow("the same printer by its name")
        << TestPrinter::defaultPrinterName() << EnvelopeFormat {} << 24 << false;
    QTest::newRow("another printer") << kOther << EnvelopeFormat {} << 24 << true;
    QTest::newRow("another format") << "" << EnvelopeFormat {PaperFormat::DL} << 24 << true;
    QTest::newRow("another turn") << "" << EnvelopeFormat {PaperFormat::A4, 0, 0, PageTurn::Left}
                                  << 24 << true;
    QTest::newRow("the sender moved") << "" << EnvelopeFormat {} << 20 << true;
}

void TestPrintQuestions::askedOnceForTheSamePage()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QString, printer);
    QFETCH(EnvelopeFormat, format);
    QFETCH(int, senderLeft);
    QFETCH(bool, askedAgain);
    RecordingPrompts prompts;
    PrintQuestions questions(prompts);
    QVERIFY(questions.allow(QString(), {}, {pageWithSenderAt(24)}));
    QCOMPARE(prompts.confirmations.size(), 1);
    QVERIFY(questions.allow(printer, format, {pageWithSenderAt(senderLeft)}));
    QCOMPARE(prompts.confirmations.size(), askedAgain ? 2 : 1);
    // Nothing cut: nothing asked.
    QVERIFY(questions.allow(kOther, format, {pageWithSenderAt(100)}));
    QCOMPARE(prompts.confirmations.size(), askedAgain ? 2 : 1);
}

void TestPrintQuestions::cancelIsAskedAgain()
{
    REQUIRE_TEST_PRINTER();
    RecordingPrompts prompts;
    prompts.confirmAnswer = false;
    PrintQuestions questions(prompts);
    QVERIFY(!questions.allow(QString(), {}, {pageWithSenderAt(24)}));
    QVERIFY(!questions.allow(QString(), {}, {pageWithSenderAt(24)}));
    QCOMPARE(prompts.confirmations.size(), 2);
    prompts.confirmAnswer = true;
    QVERIFY(questions.allow(QString(), {}, {pageWithSenderAt(24)}));
    QVERIFY(questions.allow(QString(), {}, {pageWithSenderAt(24)}));
    QCOMPARE(prompts.confirmations.size(), 3);
}

void TestPrintQuestions::stampaAsksBeforeTheTextIsCut()
{
    if (TestPrinter::defaultPrinterName().isEmpty())
        QSKIP("no test printer: tools/test.sh starts one");
    MainWindowFixture fixture;
    writeAlignment(fixture.folder.path(), {"120", "20", "20", "-20"});
    typePair(fixture);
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
    QTest::addColumn<QString>("paper"); // the paper in the question's words
    QTest::addColumn<bool>("asked");
    QTest::newRow("DL, listed") << "" << EnvelopeFormat {PaperFormat::DL} << "DL (220 × 110 mm)"
                                << false;
    QTest::newRow("C4, lacking") << "" << EnvelopeFormat {PaperFormat::C4} << "C4 (324 × 229 mm)"
                                 << true;
    QTest::newRow("Italian 11 x 23, lacking") << "" << EnvelopeFormat {PaperFormat::IT}
                                              << "Busta americana 11 × 23 (230 × 110 mm)" << true;
    QTest::newRow("custom, no custom sizes") << "" << EnvelopeFormat {PaperFormat::Custom, 200, 100}
                                             << "personalizzato (200 × 100 mm)" << true;
    QTest::newRow("custom within the driver's range")
        << kClockwise << EnvelopeFormat {PaperFormat::Custom, 200, 100}
        << "personalizzato (200 × 100 mm)" << false;
    QTest::newRow("custom outside the driver's range")
        << kClockwise << EnvelopeFormat {PaperFormat::Custom, 330, 250}
        << "personalizzato (330 × 250 mm)" << true;
}

void TestPrintQuestions::stampaAsksForAPaperThePrinterLacks()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QString, printer);
    QFETCH(EnvelopeFormat, format);
    QFETCH(QString, paper);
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
    const QString question = paperMissing(queue, paper);
    if (asked) {
        QCOMPARE(fixture.prompts.confirmations, QStringList {question});
    } else {
        // A cut may still be asked about, the paper not.
        const QString askedAll = fixture.prompts.confirmations.join(u'|');
        QVERIFY2(!askedAll.contains(QStringLiteral(" non ha il formato ")), qPrintable(askedAll));
    }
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
             QStringList {paperMissing(TestPrinter::defaultPrinterName(), "C4 (324 × 229 mm)")});
    QTest::qWait(500);
    QCOMPARE(TestPrinter::allJobs(), jobsBefore);
}

QTEST_MAIN(TestPrintQuestions)
#include "tst_printquestions.moc"

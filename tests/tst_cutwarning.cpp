// The question before a print whose text the printer would cut.
#include "MainUFixture.h"

#include "TestPrinter.h"

#include "app/dialogs/CutWarning.h"

Q_DECLARE_METATYPE(EnvelopeFormat)

namespace {

EnvelopeLayout pageWithSenderAt(int left)
{
    EnvelopeLayout page;
    page.band.labels.push_back({Label::QRMITT1, QFont(), qreal(left), 23, QStringLiteral("M")});
    page.band.labels.push_back({Label::QRINTEST1, QFont(), 180, 220, QStringLiteral("D")});
    return page;
}

const std::vector<LabelCut> kSenderCut {{Label::QRMITT1, 1.04}};

} // namespace

class TestCutWarning : public QObject
{
    Q_OBJECT

private slots:
    void question_data();
    void question();
    void askedOnceForTheSamePage_data();
    void askedOnceForTheSamePage();
    void cancelIsAskedAgain();
    void stampaAsksBeforeTheTextIsCut();
};

void TestCutWarning::question_data()
{
    QTest::addColumn<double>("senderMm");
    QTest::addColumn<double>("cityMm"); // 0: not cut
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
    QTest::newRow("two labels, one line each")
        << 6.9 << 2.0
        << "Il mittente esce di 6,9 mm dall'area stampabile della stampante.\nLa città del "
           "destinatario esce di 2,0 mm dall'area stampabile della stampante.\nStampare lo stesso?";
}

void TestCutWarning::question()
{
    QFETCH(double, senderMm);
    QFETCH(double, cityMm);
    std::vector<LabelCut> cuts {{Label::QRMITT1, senderMm}};
    if (cityMm > 0)
        cuts.push_back({Label::QRCITTADEST, cityMm});
    QTEST(CutWarning::question(cuts), "text");
}

void TestCutWarning::askedOnceForTheSamePage_data()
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

void TestCutWarning::askedOnceForTheSamePage()
{
    QFETCH(QString, printer);
    QFETCH(EnvelopeFormat, format);
    QFETCH(int, senderLeft);
    QFETCH(bool, askedAgain);
    RecordingPrompts prompts;
    CutWarning warning;
    QVERIFY(warning.allows(prompts, "Laser", {}, pageWithSenderAt(24), kSenderCut));
    QCOMPARE(prompts.confirmations.size(), 1);
    QVERIFY(warning.allows(prompts, printer, format, pageWithSenderAt(senderLeft), kSenderCut));
    QCOMPARE(prompts.confirmations.size(), askedAgain ? 2 : 1);
    // Nothing cut: nothing asked.
    QVERIFY(warning.allows(prompts, "Altra", format, pageWithSenderAt(senderLeft), {}));
    QCOMPARE(prompts.confirmations.size(), askedAgain ? 2 : 1);
}

void TestCutWarning::cancelIsAskedAgain()
{
    RecordingPrompts prompts;
    prompts.confirmAnswer = false;
    CutWarning warning;
    QVERIFY(!warning.allows(prompts, "Laser", {}, pageWithSenderAt(24), kSenderCut));
    QVERIFY(!warning.allows(prompts, "Laser", {}, pageWithSenderAt(24), kSenderCut));
    QCOMPARE(prompts.confirmations.size(), 2);
    prompts.confirmAnswer = true;
    QVERIFY(warning.allows(prompts, "Laser", {}, pageWithSenderAt(24), kSenderCut));
    QVERIFY(warning.allows(prompts, "Laser", {}, pageWithSenderAt(24), kSenderCut));
    QCOMPARE(prompts.confirmations.size(), 3);
}

// The test queue's page has an unprintable strip of 12.7 mm down the landscape page's left edge:
// the sender with its right offset at -20 starts 6.1 mm from that edge.
void TestCutWarning::stampaAsksBeforeTheTextIsCut()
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

QTEST_MAIN(TestCutWarning)
#include "tst_cutwarning.moc"

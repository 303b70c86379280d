#include "MainUFixture.h"
#include "TestPrinter.h"

#include "app/window/ArchiveListModel.h"
#include "envelope/QREPU/QREPU.h"
#include "envelope/QREPU/ReportProgressWindow.h"

#include <QScreen>

using namespace TestPrinter;

namespace {

// The offsets the window is designed with: every printed line lands well inside the page.
const QStringList kPlainOffsets {"120", "20", "0", "0"};

using PrintingWindow = MainWindowFixture;

void typePair(MainWindowFixture &fixture,
              const QString &intest2 = QStringLiteral("Ufficio acquisti"))
{
    WindowControls::setBoxes(fixture.window.get(), samplePair(intest2));
}

// STAMPA pressed and its print awaited: the pages the test queue wrote, or in `error` the box
// the window showed, that nothing came out, or why the file cannot be read.
QList<PdfText::Page> printWithStampa(MainWindowFixture &fixture, QString *error)
{
    fixture.click(QStringLiteral("StampaBtn"));
    if (!fixture.prompts.errors.isEmpty()) {
        *error = fixture.prompts.errors.join(u'|');
        return {};
    }
    if (!QTest::qWaitFor([] { return printed(); }, 30000)) {
        *error = QStringLiteral("nothing printed in 30 s");
        return {};
    }
    return PdfText::read(pdfPath(), error);
}

// Shows the print progress window without handing it the focus, as a window manager does when
// the page has gone before it got round to activating the new window (the offscreen platform
// activates every window it shows but a tooltip).
class NoProgressFocus : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *progress = qobject_cast<ReportProgressWindow *>(watched))
                progress->setWindowFlag(Qt::ToolTip);
        }
        return false;
    }
};

// Presses STAMPA again while the print progress window shows, as an impatient user does.
class StampaAgainWhilePrinting : public QObject
{
public:
    explicit StampaAgainWhilePrinting(QWidget *stampaBtn) : m_stampaBtn(stampaBtn) { }
    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<ReportProgressWindow *>(watched)) {
            if (presses++ == 0) // once: a second print would show a window of its own
                QTest::mouseClick(m_stampaBtn, Qt::LeftButton);
        }
        return false;
    }

private:
    QWidget *m_stampaBtn = nullptr;
};

int jobCount()
{
    const QString jobs = allJobs();
    return jobs.isEmpty() ? 0 : int(jobs.count(u'\n')) + 1;
}

} // namespace

// STAMPA as the user presses it: the stored offsets, the window's boxes, the default printer.
class TestStampa : public QObject
{
    Q_OBJECT

private slots:
    void screenIsTheOneAskedFor();
    void printsWhereTheStoredOffsetsSay_data();
    void printsWhereTheStoredOffsetsSay();
    void printsOnTheChosenEnvelope();
    void printsTheAddresseeInCapitalsAsAsked();
    void printsOnlyWhatIsTyped_data();
    void printsOnlyWhatIsTyped();
    void printsNothing_data();
    void printsNothing();
    void secondStampaWaitsForThePrint();
    void doubleClickPrintsOnce_data();
    void doubleClickPrintsOnce();
    void noDefaultPrinterIsSaid();
    void hungSchedulerIsSaid();
    void printEndsAsTheActivationLeavesIt_data();
    void printEndsAsTheActivationLeavesIt();
};

// The ctest entries tst_stampa_scaledscreen and tst_stampa_fontdpi print again on a desktop
// scaled by 2 and on one whose fonts alone are set to 144 dpi; PLINARO_TEST_SCREEN says which
// ("2 96", "1 144": scale, logical dpi), so a setting Qt ignored cannot pass unnoticed.
void TestStampa::screenIsTheOneAskedFor()
{
    const QStringList asked = qEnvironmentVariable("PLINARO_TEST_SCREEN").split(u' ');
    if (asked.size() != 2)
        QSKIP("PLINARO_TEST_SCREEN is not set: the screen is whatever the platform gives");
    const QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), asked[0].toDouble());
    QCOMPARE(screen->logicalDotsPerInch(), asked[1].toDouble());
}

void TestStampa::printsWhereTheStoredOffsetsSay_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QPoint>("name");
    QTest::addColumn<QPoint>("postalCode");
    QTest::addColumn<QPoint>("sender");
    QTest::newRow("120, 20, 0, 0") << QStringList {"120", "20", "0", "0"} << QPoint(180, 220)
                                   << QPoint(30, 280) << QPoint(24, 3);
    QTest::newRow("negative values move up and left")
        << QStringList {"-50", "-20", "-3", "-10"} << QPoint(140, 50) << QPoint(-10, 110)
        << QPoint(14, 0);
}

void TestStampa::printsWhereTheStoredOffsetsSay()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QStringList, stored);
    QFETCH(QPoint, name);
    QFETCH(QPoint, postalCode);
    QFETCH(QPoint, sender);
    PrintingWindow fixture;
    writeAlignment(fixture.folder.path(), stored);
    typePair(fixture);
    fixture.click(QStringLiteral("SalvaBtn")); // the list shows it only after a refill
    typePair(fixture);
    // A spinner change that was not saved does not reach the paper.
    WindowControls::setOffsets(fixture.window.get(), {{"300", "300", "300", "300"}});
    QFile::remove(pdfPath());
    const ListFills fills(fixture.window.get());

    fixture.click(QStringLiteral("StampaBtn"));

    QVERIFY2(fixture.prompts.errors.isEmpty(), qPrintable(fixture.prompts.errors.join('|')));
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    // Taking the focus back from the progress window refilled the list and reloaded the offsets.
    QTRY_COMPARE(fills.count(), 1);
    QCOMPARE(fixture.listRows(), 1);
    QCOMPARE(shownOffsets(*fixture.window), stored);
    QVERIFY(fixture.control(QStringLiteral("StampaBtn"))->isEnabled());

    QString error;
    const QList<PdfText::Page> pages = PdfText::read(pdfPath(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    struct Expected
    {
        const char *word;
        QPoint at;
    };
    for (const Expected &e : {Expected {"Ditta", name}, Expected {"20121", postalCode},
                              Expected {"Mittente", sender}}) {
        const PdfText::Word *word = PdfText::find(pages[0], QString::fromLatin1(e.word));
        QVERIFY2(word, e.word);
        const QPointF at = landscapeTopLeft(pages[0], *word);
        QVERIFY2(qAbs(at.x() - expectedMm(e.at.x())) < PdfText::kToleranceMm,
                 qPrintable(QStringLiteral("%1 left at %2 mm").arg(e.word).arg(at.x())));
        QVERIFY2(qAbs(at.y() - expectedMm(e.at.y())) < PdfText::kToleranceMm,
                 qPrintable(QStringLiteral("%1 top at %2 mm").arg(e.word).arg(at.y())));
    }
    // The city carries the province; the sender's two lines share one.
    QVERIFY(PdfText::find(pages[0], QStringLiteral("MI")));
    QVERIFY(PdfText::find(pages[0], QStringLiteral("Secondo")));
}

// The format chosen with BUSTA reaches the paper: DL, drawn turned left onto the upright sheet.
void TestStampa::printsOnTheChosenEnvelope()
{
    REQUIRE_TEST_PRINTER();
    PrintingWindow fixture;
    writeAlignment(fixture.folder.path(), kPlainOffsets);
    typePair(fixture);
    QVERIFY(WindowControls::chooseEnvelope(fixture.window.get(),
                                           {PaperFormat::DL, 0, 0, PageTurn::Left}));
    QFile::remove(pdfPath());

    QString error;
    const QList<PdfText::Page> pages = printWithStampa(fixture, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    QVERIFY2(qAbs(pages[0].width - 110) < 0.5 && qAbs(pages[0].height - 220) < 0.5,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(pages[0].width).arg(pages[0].height)));
    const PdfText::Word *name = PdfText::find(pages[0], QStringLiteral("Ditta"));
    QVERIFY(name);
    // The addressee's block at 45 % of the width, its first line at half the height, moved down
    // by Edit1's 105 units over its reset value.
    const QPointF at = turnedBackTopLeft(pages[0], *name, true);
    QVERIFY2(qAbs(at.x() - 0.45 * 220) < PdfText::kToleranceMm
                 && qAbs(at.y() - (55 + 105 * 25.4 / 96)) < PdfText::kToleranceMm,
             qPrintable(QStringLiteral("%1, %2 mm").arg(at.x()).arg(at.y())));
}

// MAIUSCOLO: the addressee prints in capitals, the sender and the boxes keep what was typed.
void TestStampa::printsTheAddresseeInCapitalsAsAsked()
{
    REQUIRE_TEST_PRINTER();
    PrintingWindow fixture;
    writeAlignment(fixture.folder.path(), kPlainOffsets);
    typePair(fixture);
    EnvelopeFormat capitals {PaperFormat::DL};
    capitals.capitals = true;
    QVERIFY(WindowControls::chooseEnvelope(fixture.window.get(), capitals));
    QFile::remove(pdfPath());

    QString error;
    const QList<PdfText::Page> pages = printWithStampa(fixture, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    for (const char *word : {"DITTA", "ROSSI", "UFFICIO", "20121", "MILANO", "MI", "Mittente"})
        QVERIFY2(PdfText::find(pages[0], QString::fromLatin1(word)), word);
    QVERIFY(!PdfText::find(pages[0], QStringLiteral("Ditta")));
    QCOMPARE(WindowControls::boxes(fixture.window.get()), samplePair());
}

void TestStampa::printsOnlyWhatIsTyped_data()
{
    QTest::addColumn<QString>("intest2");
    QTest::addColumn<QStringList>("words"); // every word on the page
    QTest::newRow("both name lines, every other box empty")
        << "Ufficio acquisti" << QStringList {"Ditta", "Rossi", "Ufficio", "acquisti"};
    // A blank is text: the second name line is filled.
    QTest::newRow("second name line a blank") << " " << QStringList {"Ditta", "Rossi"};
}

// No template text, no separator of the joined labels and nothing of another print reaches the
// page: only the words in the boxes.
void TestStampa::printsOnlyWhatIsTyped()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QString, intest2);
    QFETCH(QStringList, words);
    PrintingWindow fixture;
    writeAlignment(fixture.folder.path(), kPlainOffsets);
    fixture.box(Field::INTEST1)->setText(QStringLiteral("Ditta Rossi"));
    fixture.box(Field::INTEST2)->setText(intest2);
    QFile::remove(pdfPath());

    QString error;
    const QList<PdfText::Page> pages = printWithStampa(fixture, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    QStringList printedWords;
    for (const PdfText::Word &word : pages[0].words)
        printedWords << word.text;
    printedWords.sort();
    words.sort();
    QCOMPARE(printedWords, words);
}

void TestStampa::printsNothing_data()
{
    QTest::addColumn<QString>("intest2");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("error");
    // The name check comes before the labels are filled, the offsets after.
    QTest::addColumn<QString>("nameLabel");
    QTest::newRow("only INTEST1 filled") << "" << QStringList {"120", "20", "0", "0"}
                                         << "..ERRORE.. !!\r  Impossibile stampare il "
                                            "bollettino,\r  non sono stati caricati i dati !"
                                         << "QRINTEST1";
    QTest::newRow("no stored offsets")
        << "Ufficio" << QStringList {}
        << "Valore di allineamento non valido: \"default value\". Premere Reset e poi Salva."
        << "Ditta Rossi";
    QTest::newRow("an empty stored offset")
        << "Ufficio" << QStringList {"120", "20", "", "0"}
        << "Valore di allineamento non valido: \"\". Premere Reset e poi Salva."
        << "Ditta Rossi";
}

void TestStampa::printsNothing()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QString, intest2);
    QFETCH(QStringList, stored);
    QFETCH(QString, error);
    QFETCH(QString, nameLabel);
    PrintingWindow fixture;
    if (!stored.isEmpty())
        writeAlignment(fixture.folder.path(), stored);
    typePair(fixture, intest2);
    const QString jobsBefore = allJobs();

    fixture.click(QStringLiteral("StampaBtn"));

    QCOMPARE(fixture.prompts.errors, QStringList {error});
    QCOMPARE(allJobs(), jobsBefore);
    QVERIFY(fixture.control(QStringLiteral("StampaBtn"))->isEnabled());
    QCOMPARE(fixture.report.label(Label::QRINTEST1).text, nameLabel);
}

// The report serves one print at a time: STAMPA pressed while a page is produced sends nothing.
void TestStampa::secondStampaWaitsForThePrint()
{
    REQUIRE_TEST_PRINTER();
    PrintingWindow fixture;
    writeAlignment(fixture.folder.path(), kPlainOffsets);
    typePair(fixture);
    QFile::remove(pdfPath());
    const int jobsBefore = jobCount();
    StampaAgainWhilePrinting impatient(fixture.control(QStringLiteral("StampaBtn")));
    qApp->installEventFilter(&impatient);

    fixture.click(QStringLiteral("StampaBtn"));

    qApp->removeEventFilter(&impatient);
    QVERIFY(impatient.presses > 0);
    QVERIFY2(fixture.prompts.errors.isEmpty(), qPrintable(fixture.prompts.errors.join('|')));
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    QCOMPARE(jobCount(), jobsBefore + 1);
    QVERIFY(fixture.control(QStringLiteral("StampaBtn"))->isEnabled());
}

void TestStampa::doubleClickPrintsOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("STAMPA") << "StampaBtn";
    QTest::newRow("the preview's Stampa") << "AnteprimaStampaBtn";
}

// A double click on STAMPA sent two jobs, two envelopes: the second click, queued while the first
// print ran, was handled once STAMPA was enabled again. The preview's Stampa prints as STAMPA.
void TestStampa::doubleClickPrintsOnce()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QString, button);
    PrintingWindow fixture;
    writeAlignment(fixture.folder.path(), kPlainOffsets);
    typePair(fixture);
    if (button == QStringLiteral("AnteprimaStampaBtn"))
        QVERIFY(WindowControls::openPreview(fixture.window.get()));
    QFile::remove(pdfPath());
    const int jobsBefore = jobCount();

    fixture.doubleClick(button);

    QVERIFY2(fixture.prompts.errors.isEmpty(), qPrintable(fixture.prompts.errors.join('|')));
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    QTest::qWait(200); // a second job would be queued by now
    QCOMPARE(jobCount(), jobsBefore + 1);
}

void TestStampa::noDefaultPrinterIsSaid()
{
    if (!defaultPrinterName().isEmpty())
        QSKIP("a default printer is installed; the ctest entry tst_stampa_noprinter runs this "
              "case against a scheduler that is not there");
    PrintingWindow fixture;
    writeAlignment(fixture.folder.path(), kPlainOffsets);
    typePair(fixture);
    fixture.click(QStringLiteral("StampaBtn"));
    QCOMPARE(fixture.prompts.errors,
             QStringList {"Nessuna stampante predefinita: installare una stampante e riprovare."});
    QVERIFY(fixture.control(QStringLiteral("StampaBtn"))->isEnabled());
    // STAMPA keeps the focus: in the list, the next key would pick a line over the typed pair.
    QCOMPARE(QApplication::focusWidget(), fixture.control(QStringLiteral("StampaBtn")));
}

// A hung scheduler takes the connection and never answers. STAMPA says so within seconds, instead
// of freezing the window for a minute a request and then saying that there is no printer; nothing
// is sent, and once the scheduler answers again the next STAMPA prints.
void TestStampa::hungSchedulerIsSaid()
{
    REQUIRE_TEST_PRINTER();
    PrintingWindow fixture;
    writeAlignment(fixture.folder.path(), kPlainOffsets);
    typePair(fixture);
    const QString jobsBefore = allJobs();
    {
        StoppedScheduler hung;
        QTRY_VERIFY(hung.isStopped());
        fixture.click(QStringLiteral("StampaBtn"));
    }

    QCOMPARE(fixture.prompts.errors,
             QStringList {QStringLiteral("Impossibile stampare: il servizio di stampa non risponde "
                                         "(nessuna risposta da %1 entro 3 secondi). La busta non "
                                         "è stata inviata: controllare che il servizio di stampa "
                                         "(CUPS) sia in funzione, poi premere di nuovo STAMPA.")
                              .arg(qEnvironmentVariable("CUPS_SERVER"))});
    QVERIFY(fixture.control(QStringLiteral("StampaBtn"))->isEnabled());
    QCOMPARE(QApplication::focusWidget(), fixture.control(QStringLiteral("StampaBtn")));
    QCOMPARE(allJobs(), jobsBefore);

    fixture.prompts.errors.clear();
    QFile::remove(pdfPath());
    fixture.click(QStringLiteral("StampaBtn"));
    QVERIFY2(fixture.prompts.errors.isEmpty(), qPrintable(fixture.prompts.errors.join('|')));
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
}

void TestStampa::printEndsAsTheActivationLeavesIt_data()
{
    QTest::addColumn<bool>("progressTakesFocus");
    QTest::newRow("the progress window took the focus") << true;
    QTest::newRow("the page went before it took the focus") << false;
}

// However quickly the page goes, the print ends with the list refilled (no line picked), the
// stored offsets loaded and the focus in INTEST1, ready for the next address.
void TestStampa::printEndsAsTheActivationLeavesIt()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(bool, progressTakesFocus);
    PrintingWindow fixture;
    writeAlignment(fixture.folder.path(), kPlainOffsets);
    typePair(fixture);
    fixture.click(QStringLiteral("SalvaBtn"));
    fixture.click(QStringLiteral("MostraBtn"));
    fixture.clickListRow(0);
    QCOMPARE(fixture.box(Field::INTEST1)->text(), QStringLiteral("Ditta Rossi"));
    WindowControls::setOffsets(fixture.window.get(), {{"300", "300", "300", "300"}});
    NoProgressFocus noFocus;
    if (!progressTakesFocus)
        qApp->installEventFilter(&noFocus);
    QFile::remove(pdfPath());
    const ListFills fills(fixture.window.get());

    fixture.click(QStringLiteral("StampaBtn"));

    qApp->removeEventFilter(&noFocus);
    QVERIFY2(fixture.prompts.errors.isEmpty(), qPrintable(fixture.prompts.errors.join('|')));
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    QTRY_COMPARE(fills.count(), 1);
    QTest::qWait(50); // a second activation would come now
    QCOMPARE(fills.count(), 1);
    QCOMPARE(fixture.listRows(), 1);
    QVERIFY(fixture.list()->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(shownOffsets(*fixture.window), kPlainOffsets);
    QCOMPARE(QApplication::focusWidget(), fixture.box(Field::INTEST1));
}

QTEST_MAIN(TestStampa)
#include "tst_stampa.moc"

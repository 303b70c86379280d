// PROVA: the calibration sheet printed, the question of where its crosses landed, and the offsets
// that follow in Edit1..Edit4.
#include "FakePdfChooser.h"
#include "MainUFixture.h"
#include "PdfText.h"
#include "TestPrinter.h"

#include "app/dialogs/CalibrationDialog.h"
#include "app/dialogs/PdfSaving.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace {

QStringList shownOffsets(const TMainFM &window)
{
    const AlignmentSettings shown = window.alignment();
    return {shown.values.begin(), shown.values.end()};
}

QString wordsOf(const QString &pdfPath)
{
    QString error;
    QStringList words;
    for (const PdfText::Page &page : PdfText::read(pdfPath, &error)) {
        for (const PdfText::Word &word : page.words)
            words << word.text;
    }
    return error.isEmpty() ? words.join(u' ') : error;
}

} // namespace

class TestProva : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fixture.reset(); }

    void printsTheSheetAndAsks();
    void withoutAPrinterStillAsks();
    void landedCrossesSetTheOffsets_data();
    void landedCrossesSetTheOffsets();
    void cancelKeepsTheOffsets();
    void sheetIsSavedAsPdf();
    void offsetsThatAreNoNumbersAreTold();

private:
    CalibrationDialog *pressProva() const;

    std::unique_ptr<MainWindowFixture> m_fixture;
    FakePdfChooser m_chooser;
};

void TestProva::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_chooser = {};
    m_fixture->window->setPdfFileChooser(&m_chooser);
    writeAlignment(m_fixture->folder.path(), {"120", "20", "20", "20"});
    m_fixture->window->loadAlignment();
}

CalibrationDialog *TestProva::pressProva() const
{
    m_fixture->click(QStringLiteral("ProvaBtn"));
    auto *dialog = m_fixture->window->findChild<CalibrationDialog *>();
    if (dialog)
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialog;
}

void TestProva::printsTheSheetAndAsks()
{
    if (TestPrinter::defaultPrinterName().isEmpty())
        QSKIP("no test printer: tools/test.sh starts one");
    QFile::remove(TestPrinter::pdfPath());
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    QCOMPARE(m_fixture->prompts.errors, QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(TestPrinter::printed(), 10000);
    const QString words = wordsOf(TestPrinter::pdfPath());
    QVERIFY2(words.contains("Indirizzo: 52,6 mm da sinistra, 63,2 mm dall'alto"),
             qPrintable(words));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Prova - PLINARO"));
    delete dialog;
}

void TestProva::withoutAPrinterStillAsks()
{
    if (!TestPrinter::defaultPrinterName().isEmpty())
        QSKIP("a default printer is installed; tst_prova_noprinter runs this case");
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    QCOMPARE(m_fixture->prompts.errors,
             QStringList {"Nessuna stampante predefinita: installare una stampante e riprovare."});
    QVERIFY(dialog->isVisible());
    delete dialog;
}

void TestProva::landedCrossesSetTheOffsets_data()
{
    QTest::addColumn<QPointF>("addressee"); // where its cross landed, mm
    QTest::addColumn<QPointF>("sender");
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<QString>("message"); // the start of the explanation, or nothing
    // Meant for 52.6, 63.2 and 16.6, 11.1 mm; a layout unit is 0.2646 mm.
    QTest::newRow("where meant") << QPointF(52.6, 63.2) << QPointF(16.6, 11.1)
                                 << QStringList {"120", "20", "20", "20"} << QString();
    QTest::newRow("addressee 2 mm low and 1 mm right")
        << QPointF(53.6, 65.2) << QPointF(16.6, 11.1) << QStringList {"112", "16", "20", "20"}
        << QString();
    QTest::newRow("sender 1.5 mm high and left")
        << QPointF(52.6, 63.2) << QPointF(15.1, 9.6) << QStringList {"120", "20", "26", "26"}
        << QString();
    QTest::newRow("sender far too low: the box's range holds")
        << QPointF(52.6, 63.2) << QPointF(16.6, 17.1) << QStringList {"120", "20", "0", "20"}
        << "La correzione verticale del mittente dovrebbe essere -3, ma va da 0 a 600: è messa a "
           "0 e il blocco resta 0,8 mm fuori posto.";
}

void TestProva::landedCrossesSetTheOffsets()
{
    QFETCH(QPointF, addressee);
    QFETCH(QPointF, sender);
    QFETCH(QStringList, offsets);
    QFETCH(QString, message);
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    m_fixture->prompts.errors.clear();
    dialog->setMeasured(0, addressee);
    dialog->setMeasured(1, sender);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    // Back in the main window, which reloads the stored offsets only when back from a print.
    m_fixture->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window.get()));
    QCoreApplication::processEvents();
    QCOMPARE(shownOffsets(*m_fixture->window), offsets);
    QCOMPARE(m_fixture->prompts.errors, QStringList());
    if (message.isEmpty())
        QCOMPARE(m_fixture->prompts.messages, QStringList());
    else
        QVERIFY2(m_fixture->prompts.messages.value(0).startsWith(message),
                 qPrintable(m_fixture->prompts.messages.value(0)));
    // Salva stores them as it stores any offsets.
    m_fixture->click(QStringLiteral("Salvaallbtn"));
    QCOMPARE(AlignmentStore(m_fixture->folder.path()).load(), m_fixture->window->alignment());
    delete dialog;
}

void TestProva::cancelKeepsTheOffsets()
{
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    dialog->setMeasured(0, {60, 70});
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    QCOMPARE(shownOffsets(*m_fixture->window), QStringList({"120", "20", "20", "20"}));
    delete dialog;
}

void TestProva::sheetIsSavedAsPdf()
{
    m_fixture->window->setEnvelopeFormat({PaperFormat::DL});
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    QTemporaryDir out;
    m_chooser.answer = out.filePath("prova.pdf");
    QTest::mouseClick(dialog->savePdfButton(), Qt::LeftButton);
    QCOMPARE(m_chooser.offered, QStringList {"Foglio di prova.pdf"});
    QCOMPARE(m_chooser.captions, QStringList {"Salva il foglio di prova in PDF"});
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(m_chooser.answer, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The envelope's own paper: whole points, within one (0.35 mm) of the format.
    QVERIFY(qAbs(pages.value(0).width - 220) < 0.36);
    // On an envelope the sender starts 10 mm in from the left and top edges at the reset values.
    const QString words = wordsOf(m_chooser.answer);
    QVERIFY2(words.contains("Mittente: 10,0 mm da sinistra, 10,0 mm dall'alto"), qPrintable(words));
    QVERIFY2(words.contains("Indirizzo: 99,0 mm da sinistra"), qPrintable(words));
    QVERIFY(dialog->isVisible()); // the question is still open
    delete dialog;
}

void TestProva::offsetsThatAreNoNumbersAreTold()
{
    m_fixture->window->setAlignment({{"120", "default value", "20", "20"}});
    QVERIFY(!pressProva());
    QCOMPARE(m_fixture->prompts.errors.size(), 1);
}

QTEST_MAIN(TestProva)
#include "tst_prova.moc"

// PROVA: the calibration sheet printed through the chosen printer, the question of where its
// crosses landed or where its folds crossed the scales, and the offsets that follow, saved at
// once; checked against a printer that moves its output.
#include "FakePdfChooser.h"
#include "MainUFixture.h"
#include "PdfText.h"
#include "PrintSamples.h"
#include "TestPrinter.h"

#include "app/dialogs/CalibrationDialog.h"
#include "app/dialogs/PdfSaving.h"
#include "app/texts/CalibrationTexts.h"
#include "envelope/CalibrationSheet.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/PrintableArea.h"
#include "envelope/QREPU/QREPU.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace TestPrinter;

namespace {

const QStringList kBoxes {
    "ProvaX1", "ProvaY1", "ProvaX2", "ProvaY2", "ProvaPiegaOrizzontale", "ProvaPiegaVerticale"};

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

// Types each reading into its box, in the boxes' order ("" leaves one empty), as the keys go.
void typeReadings(CalibrationDialog *dialog, const QStringList &readings)
{
    for (qsizetype i = 0; i < readings.size(); ++i) {
        auto *box = dialog->findChild<QLineEdit *>(kBoxes[i]);
        QVERIFY2(box, qPrintable(kBoxes[i]));
        box->clear();
        QTest::keyClicks(box, readings[i]);
        QCOMPARE(box->text(), readings[i]);
    }
}

QString oneDecimal(double mm)
{
    return QLocale(QLocale::Italian).toString(mm, 'f', 1);
}

PdfText::Page firstPage(const QString &pdf)
{
    QString error;
    return PdfText::read(pdf, &error).value(0);
}

// Where a word stands on the landscape page, as a person with a ruler reads it off the sheet.
std::optional<QPointF> placeOf(const PdfText::Page &page, const QString &text, bool nearTop = false)
{
    for (const PdfText::Word &word : page.words) {
        const QPointF at = landscapeTopLeft(page, word);
        if (word.text == text && (!nearTop || at.y() < 25))
            return at;
    }
    return std::nullopt;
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
    void typedReadingsAreSaved_data();
    void typedReadingsAreSaved();
    void incompleteReadingsSaveNothing();
    void annullaSavesNothing();
    void sheetIsSavedAsPdf();
    void offsetsThatAreNoNumbersAreTold();
    void throughAPrinterThatMovesThePage_data();
    void throughAPrinterThatMovesThePage();

private:
    CalibrationDialog *pressProva() const;
    QString iniPath() const { return m_fixture->folder.filePath(QStringLiteral("Allinea.ini")); }

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestProva::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    writeAlignment(m_fixture->folder.path(), {"120", "20", "20", "20"});
    m_fixture->reopen(); // the window on the settings file as it now is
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
    if (defaultPrinterName().isEmpty())
        QSKIP("no test printer: tools/test.sh starts one");
    QFile::remove(pdfPath());
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    QCOMPARE(m_fixture->prompts.errors, QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 10000);
    const QString words = wordsOf(pdfPath());
    QVERIFY2(words.contains("Indirizzo: sinistra 52,6 mm, alto 63,2 mm"), qPrintable(words));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Prova - PLINARO"));
    // The focus in the addressee's distance from the left, then on in the sheet's reading order.
    QTRY_COMPARE(QApplication::focusWidget(), dialog->findChild<QLineEdit *>(kBoxes[0]));
    for (qsizetype i = 1; i < kBoxes.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), kBoxes[i]);
    }
    delete dialog;
}

void TestProva::withoutAPrinterStillAsks()
{
    if (!defaultPrinterName().isEmpty())
        QSKIP("a default printer is installed; tst_prova_noprinter runs this case");
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    QCOMPARE(m_fixture->prompts.errors,
             QStringList {"Nessuna stampante predefinita: installare una stampante e riprovare."});
    QVERIFY(dialog->isVisible());
    delete dialog;
}

void TestProva::typedReadingsAreSaved_data()
{
    QTest::addColumn<QStringList>("readings"); // in the boxes' order
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<QString>("said"); // in the dialog, besides the new values
    // Meant for 52.6, 63.2 and 16.6, 11.1 mm; a layout unit is 0.2646 mm.
    QTest::newRow("where meant") << QStringList {"52,6", "63,2", "16,6", "11,1"}
                                 << QStringList {"120", "20", "20", "20"} << QString();
    QTest::newRow("a dot as well as a comma") << QStringList {"54.6", "66,2", "18.6", "14.1"}
                                              << QStringList {"109", "13", "9", "13"} << QString();
    QTest::newRow("beyond the sender's box: stored, and said")
        << QStringList {"52,6", "63,2", "16,6", "19,1"} << QStringList {"120", "20", "-10", "20"}
        << "La correzione verticale del mittente sarà -10, fuori dall'intervallo delle frecce "
           "(da 0 a 600): viene salvata così e la stampa la usa.";
    QTest::newRow("the folds alone") << QStringList {"", "", "", "", "-2", "-3,0"}
                                     << QStringList {"109", "12", "9", "12"} << QString();
}

// Typed, shown, and saved with Enter into the printer's profile and the boxes.
void TestProva::typedReadingsAreSaved()
{
    QFETCH(QStringList, readings);
    QFETCH(QStringList, offsets);
    QFETCH(QString, said);
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    m_fixture->prompts.errors.clear(); // without a printer, the print's own error
    typeReadings(dialog, readings);
    const QString result = dialog->findChild<QLabel *>(QStringLiteral("ProvaRisultato"))->text();
    QVERIFY2(result.contains(QStringLiteral("Nuove correzioni: indirizzo %1 in verticale e %2 in "
                                            "orizzontale, mittente %3 in verticale e %4")
                                 .arg(offsets[0], offsets[1], offsets[2], offsets[3])),
             qPrintable(result));
    QVERIFY2(result.contains(said), qPrintable(result));
    QTest::keyClick(dialog->findChild<QLineEdit *>(kBoxes[readings.size() - 1]), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(shownOffsets(*m_fixture->window), offsets);
    const AlignmentSettings stored = AlignmentStore(m_fixture->folder.path()).load();
    QCOMPARE(QStringList(stored.values.begin(), stored.values.end()), offsets);
    QCOMPARE(m_fixture->prompts.errors, QStringList());
    delete dialog;
}

void TestProva::incompleteReadingsSaveNothing()
{
    const QByteArray before = fileBytes(iniPath());
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    typeReadings(dialog, {"52,6", "63,2", "16,6", "", "-2"}); // one distance and one fold short
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("ProvaSalvaBtn"))->isEnabled());
    QTest::keyClick(dialog->findChild<QLineEdit *>(kBoxes[4]), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    // More than one decimal, or a letter, does not go into a box.
    auto *box = dialog->findChild<QLineEdit *>(kBoxes[3]);
    QTest::keyClicks(box, "11,15x");
    QCOMPARE(box->text(), QStringLiteral("11,1"));
    QCOMPARE(fileBytes(iniPath()), before);
    delete dialog;
}

void TestProva::annullaSavesNothing()
{
    const QByteArray before = fileBytes(iniPath());
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    typeReadings(dialog, {"60", "70", "16,6", "11,1"});
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ProvaAnnullaBtn")),
                      Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(shownOffsets(*m_fixture->window), QStringList({"120", "20", "20", "20"}));
    QCOMPARE(fileBytes(iniPath()), before);
    delete dialog;
}

void TestProva::sheetIsSavedAsPdf()
{
    QVERIFY(WindowControls::chooseEnvelope(m_fixture->window.get(), {PaperFormat::DL}));
    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    QTemporaryDir out;
    m_fixture->choosers.pdf.answer = out.filePath("prova.pdf");
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ProvaPdfBtn")),
                      Qt::LeftButton);
    QCOMPARE(m_fixture->choosers.pdf.offered, QStringList {"Foglio di prova.pdf"});
    QCOMPARE(m_fixture->choosers.pdf.captions, QStringList {"Salva il foglio di prova in PDF"});
    const PdfText::Page page = firstPage(m_fixture->choosers.pdf.answer);
    // The envelope's own paper: whole points, within one (0.35 mm) of the format.
    QVERIFY(qAbs(page.width - 220) < 0.36);
    // On an envelope the sender starts 10 mm in from the left and top edges at the reset values.
    const QString words = wordsOf(m_fixture->choosers.pdf.answer);
    QVERIFY2(words.contains("Mittente: sinistra 10,0 mm, alto 10,0 mm"), qPrintable(words));
    QVERIFY2(words.contains("Indirizzo: sinistra 99,0 mm"), qPrintable(words));
    QVERIFY(dialog->isVisible()); // the question is still open
    delete dialog;
}

void TestProva::offsetsThatAreNoNumbersAreTold()
{
    WindowControls::setOffsets(m_fixture->window.get(), {{"120", "default value", "20", "20"}});
    QVERIFY(!pressProva());
    QCOMPARE(m_fixture->prompts.errors.size(), 1);
}

void TestProva::throughAPrinterThatMovesThePage_data()
{
    QTest::addColumn<bool>("withARuler"); // else by folding the sheet
    QTest::newRow("a ruler on the crosses") << true;
    QTest::newRow("the folds on the scales") << false;
}

// The sheet printed through a printer that moves its pages, read as a person reads it; the
// values typed; the next envelope through the same printer lands where the layout means it.
void TestProva::throughAPrinterThatMovesThePage()
{
    if (defaultPrinterName().isEmpty())
        QSKIP("no test printer: tools/test.sh starts one");
    QFETCH(bool, withARuler);
    const QString filter = QStringLiteral(PLINARO_SHIFT_FILTER);
    const ShiftedQueue shifted(QStringLiteral("plinaro-spostata"), filter,
                               ShiftedQueue::Shift::Moved);
    const ShiftedQueue straight(QStringLiteral("plinaro-diritta"), filter,
                                ShiftedQueue::Shift::Unmoved);
    QVERIFY(shifted.isReady() && straight.isReady());
    const AlignmentSettings first {{"120", "20", "20", "20"}};
    QVERIFY(writeFileBytes(iniPath(),
                           "[ALLINEA]\r\nEDIT1=120\r\nEDIT2=20\r\nEDIT3=20\r\nEDIT4=20\r\n"
                           "[STAMPANTI]\r\nSCELTA=plinaro-spostata\r\n"));
    m_fixture->reopen(); // the window on the settings file as it now is

    CalibrationDialog *dialog = pressProva();
    QVERIFY(dialog);
    QCOMPARE(m_fixture->prompts.errors, QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(shifted.queue().printed(), 30000);
    const PdfText::Page printedSheet = firstPage(shifted.queue().pdfPath());
    // The same sheet through the same path unmoved: where each mark was meant to land.
    TQRFM form;
    ComposeEnvelope(form, AddressFields(), first, EnvelopeFormat {});
    const auto crosses = CalibrationSheet::crossesOf(form.QREP());
    const auto area = PrintableArea::ofPrinter(shifted.queue().name(), EnvelopeFormat {});
    QVERIFY(area);
    CalibrationSheet::print(straight.queue().name(),
                            {EnvelopeFormat {},
                             crosses,
                             CalibrationSheet::markArea(EnvelopeFormat {}.sizeMm(), area->mm),
                             {CalibrationTexts::kSheetAddressee, CalibrationTexts::kSheetSender,
                              CalibrationTexts::kSheetPlace, CalibrationTexts::kSheetFoldAcross,
                              CalibrationTexts::kSheetFoldDown}});
    QTRY_VERIFY_WITH_TIMEOUT(straight.queue().printed(), 30000);
    const PdfText::Page meantSheet = firstPage(straight.queue().pdfPath());

    // How far the printer moved what it printed, word by word.
    const auto moved = [&](const QString &word, bool nearTop) -> std::optional<QPointF> {
        const auto landed = placeOf(printedSheet, word, nearTop);
        const auto meant = placeOf(meantSheet, word, nearTop);
        if (!landed || !meant)
            return std::nullopt;
        return *landed - *meant;
    };
    const auto shift = moved(QStringLiteral("Indirizzo:"), false);
    QVERIFY(shift);
    QVERIFY2(qAbs(shift->x() - ShiftedQueue::kRightMm) < 0.05
                 && qAbs(shift->y() - ShiftedQueue::kDownMm) < 0.05,
             qPrintable(QStringLiteral("moved %1, %2 mm").arg(shift->x()).arg(shift->y())));
    QStringList readings;
    if (withARuler) {
        // The ruler reads the paper: where the cross was meant, moved as the printer moved it.
        for (const auto &[cross, caption] :
             {std::pair {crosses.at(0), "Indirizzo:"}, std::pair {crosses.at(1), "Mittente:"}}) {
            const auto landed = moved(QString::fromLatin1(caption), false);
            QVERIFY2(landed, caption);
            readings << oneDecimal(cross.mm.x() + landed->x())
                     << oneDecimal(cross.mm.y() + landed->y());
        }
    } else {
        // The fold is the paper's centre line: it crosses each scale at minus the printer's shift.
        const auto across = moved(QStringLiteral("0"), true);
        const auto down = moved(QStringLiteral("-10"), false);
        QVERIFY(across && down);
        readings << ""
                 << ""
                 << ""
                 << "" << oneDecimal(-across->x()) << oneDecimal(-down->y());
    }
    typeReadings(dialog, readings);
    QTest::keyClick(dialog->findChild<QLineEdit *>(kBoxes[withARuler ? 3 : 5]), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    delete dialog;

    // The next envelope through the moving printer, against the same envelope at the first
    // offsets through the path that does not move.
    WindowControls::setBoxes(m_fixture->window.get(), postablePair());
    QFile::remove(shifted.queue().pdfPath());
    m_fixture->click(QStringLiteral("StampaBtn"));
    QCOMPARE(m_fixture->prompts.errors, QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(shifted.queue().printed(), 30000);
    TQRFM meantEnvelope;
    ComposeEnvelope(meantEnvelope, postablePair(), first, EnvelopeFormat {});
    QFile::remove(straight.queue().pdfPath());
    EnvelopePrinter::printOnPrinter(straight.queue().name(), {meantEnvelope.QREP()},
                                    EnvelopeFormat {}, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(straight.queue().printed(), 30000);
    const PdfText::Page landedPage = firstPage(shifted.queue().pdfPath());
    const PdfText::Page meantPage = firstPage(straight.queue().pdfPath());
    for (const char *word : {"Ditta", "Ufficio", "Milano", "Mittente", "Corso", "Torino"}) {
        const auto landed = placeOf(landedPage, QString::fromLatin1(word));
        const auto meant = placeOf(meantPage, QString::fromLatin1(word));
        QVERIFY2(landed && meant, word);
        const QPointF off = *landed - *meant;
        QVERIFY2(
            qAbs(off.x()) <= 0.26 && qAbs(off.y()) <= 0.26,
            qPrintable(QStringLiteral("%1 off by %2, %3 mm").arg(word).arg(off.x()).arg(off.y())));
    }
}

QTEST_MAIN(TestProva)
#include "tst_prova.moc"

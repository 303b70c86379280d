// The printer chosen in BUSTA's "Stampante e busta": the list, its profile taken into the window,
// each printer printing where its own offsets say, and a chosen printer that has gone.
#include "MainUFixture.h"
#include "PdfText.h"
#include "PrintSamples.h"
#include "TestPrinter.h"

#include "app/dialogs/BustaDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace TestPrinter;

namespace {

const QByteArray kTwoProfiles = "[ALLINEA]\r\nEDIT1=120\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=0\r\n"
                                "[BUSTA]\r\nFORMATO=A4\r\nROTAZIONE=STAMPANTE\r\n"
                                "[ALLINEA Ufficio]\r\nEDIT1=60\r\nEDIT2=100\r\nEDIT3=10\r\n"
                                "EDIT4=30\r\n"
                                "[BUSTA Ufficio]\r\nFORMATO=A4\r\nROTAZIONE=STAMPANTE\r\n";

QStringList rowsOf(const QListWidget *list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

// Where the addressee's first line and the sender landed on the printed page, against where the
// offsets put them (layout units from the band: the labels' own places plus the offsets).
void checkPrintedAt(const QString &pdf, const QPoint &name, const QPoint &sender)
{
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(pdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    for (const auto &[text, at] : {std::pair {"Ditta", name}, std::pair {"Mittente", sender}}) {
        const PdfText::Word *word = PdfText::find(pages[0], QString::fromLatin1(text));
        QVERIFY2(word, text);
        const QPointF landed = landscapeTopLeft(pages[0], *word);
        QVERIFY2(qAbs(landed.x() - expectedMm(at.x())) < PdfText::kToleranceMm
                     && qAbs(landed.y() - expectedMm(at.y())) < PdfText::kToleranceMm,
                 qPrintable(
                     QStringLiteral("%1 at %2, %3 mm").arg(text).arg(landed.x()).arg(landed.y())));
    }
}

} // namespace

class TestPrinterChoice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listOpensWithTheFocus();
    void movingInTheListShowsEachProfile();
    void eachPrinterPrintsWithItsOwnProfile();
    void goneAtPrintTime_data();
    void goneAtPrintTime();

private:
    // The window started again on the settings file as it now is, as at the program's start.
    BustaDialog *openDialog() const;
    void pressInDialog(BustaDialog *dialog, QDialogButtonBox::StandardButton which) const;
    QString iniPath() const { return m_fixture->folder.filePath(QStringLiteral("Allinea.ini")); }

    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<NamedQueue> m_office;
};

void TestPrinterChoice::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    if (!qEnvironmentVariableIsEmpty(kPrintDirVariable)) {
        m_office = std::make_unique<NamedQueue>(QStringLiteral("Ufficio"));
        QVERIFY(m_office->isReady());
    }
}

void TestPrinterChoice::cleanup()
{
    m_fixture.reset();
    m_office.reset();
}

BustaDialog *TestPrinterChoice::openDialog() const
{
    m_fixture->click(QStringLiteral("BustaBtn"));
    return m_fixture->window->findChild<BustaDialog *>();
}

void TestPrinterChoice::pressInDialog(BustaDialog *dialog,
                                      QDialogButtonBox::StandardButton which) const
{
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

void TestPrinterChoice::listOpensWithTheFocus()
{
    REQUIRE_TEST_PRINTER();
    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Stampanti"));
    QVERIFY(list);
    QTRY_COMPARE(QApplication::focusWidget(), list);
    const QStringList rows = rowsOf(list);
    QCOMPARE(rows.value(0), QStringLiteral("Stampante predefinita del sistema"));
    QVERIFY2(rows.contains(qEnvironmentVariable("PLINARO_TEST_PRINTER") + " (predefinita)"),
             qPrintable(rows.join('|')));
    QVERIFY(rows.contains(QStringLiteral("Ufficio")));
    QCOMPARE(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(dialog->printer(), QString());
    pressInDialog(dialog, QDialogButtonBox::Cancel);
}

// The format controls follow the printer under the cursor; Cancel keeps the printer, the boxes
// and the file as they were.
void TestPrinterChoice::movingInTheListShowsEachProfile()
{
    REQUIRE_TEST_PRINTER();
    const QByteArray file = "[ALLINEA]\r\nEDIT1=120\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=0\r\n"
                            "[BUSTA Ufficio]\r\nFORMATO=DL\r\nROTAZIONE=DESTRA\r\n";
    QVERIFY(writeFileBytes(iniPath(), file));
    m_fixture->reopen();
    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Stampanti"));
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("FormatoA4"))->isChecked());
    list->setCurrentRow(int(rowsOf(list).indexOf(QStringLiteral("Ufficio"))));
    QCOMPARE(dialog->printer(), QStringLiteral("Ufficio"));
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("FormatoDL"))->isChecked());
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("RotazioneDestra"))->isChecked());
    pressInDialog(dialog, QDialogButtonBox::Cancel);
    QCOMPARE(fileBytes(iniPath()), file);
    // The window still prints on the system's default printer's A4 sheet, not on Ufficio's DL.
    WindowControls::setBoxes(m_fixture->window.get(), postablePair());
    QString error;
    const QList<PdfText::Page> pages
        = PdfText::read(m_fixture->savePdf(QStringLiteral("busta.pdf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    QVERIFY2(qAbs(pages[0].width - 297) < 0.5 && qAbs(pages[0].height - 210) < 0.5,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(pages[0].width).arg(pages[0].height)));

    // A printer the file names that the service no longer has stays in the list, marked.
    QVERIFY(writeFileBytes(iniPath(), file + "[STAMPANTI]\r\nSCELTA=Sparita\r\n"));
    m_fixture->reopen();
    dialog = openDialog();
    list = dialog->findChild<QListWidget *>(QStringLiteral("Stampanti"));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Sparita (non trovata)"));
    pressInDialog(dialog, QDialogButtonBox::Cancel);
}

void TestPrinterChoice::eachPrinterPrintsWithItsOwnProfile()
{
    REQUIRE_TEST_PRINTER();
    QVERIFY(writeFileBytes(iniPath(), kTwoProfiles));
    m_fixture->reopen();
    WindowControls::setBoxes(m_fixture->window.get(), postablePair());

    BustaDialog *dialog = openDialog();
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Stampanti"));
    while (dialog->printer() != QStringLiteral("Ufficio") && list->currentRow() < list->count() - 1)
        QTest::keyClick(list, Qt::Key_Down);
    pressInDialog(dialog, QDialogButtonBox::Ok);
    QCOMPARE(shownOffsets(*m_fixture->window), (QStringList {"60", "100", "10", "30"}));
    QVERIFY(fileBytes(iniPath()).contains("[STAMPANTI]\r\nSCELTA=Ufficio\r\n"));
    QVERIFY(fileBytes(iniPath()).contains("[ALLINEA *]\r\nEDIT1=120\r\nEDIT2=20\r\n"));

    QFile::remove(pdfPath());
    m_fixture->click(QStringLiteral("StampaBtn"));
    QVERIFY2(m_fixture->prompts.errors.isEmpty(), qPrintable(m_fixture->prompts.errors.join('|')));
    QTRY_VERIFY_WITH_TIMEOUT(m_office->printed(), 30000);
    QVERIFY(!QFileInfo::exists(pdfPath()));
    // QRINTEST1 stands at (160, 100), QRMITT1 at (24, 3), plus the offsets.
    checkPrintedAt(m_office->pdfPath(), {160 + 100, 100 + 60}, {24 + 30, 3 + 10});

    // Salva keeps the new values in this printer's profile; back on the system's default, its own.
    WindowControls::setOffsets(m_fixture->window.get(), {{"61", "100", "10", "30"}});
    m_fixture->click(QStringLiteral("Salvaallbtn"));
    m_fixture->reopen(); // the choice outlives the program
    WindowControls::setBoxes(m_fixture->window.get(), postablePair());
    dialog = openDialog();
    list = dialog->findChild<QListWidget *>(QStringLiteral("Stampanti"));
    QCOMPARE(dialog->printer(), QStringLiteral("Ufficio"));
    list->setCurrentRow(0);
    pressInDialog(dialog, QDialogButtonBox::Ok);
    QCOMPARE(shownOffsets(*m_fixture->window), (QStringList {"120", "20", "0", "0"}));
    QVERIFY(fileBytes(iniPath()).contains("[ALLINEA Ufficio]\r\nEDIT1=61\r\n"));
    QVERIFY(!fileBytes(iniPath()).contains("[STAMPANTI]"));

    QFile::remove(m_office->pdfPath());
    m_fixture->click(QStringLiteral("StampaBtn"));
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    QVERIFY(!QFileInfo::exists(m_office->pdfPath()));
    checkPrintedAt(pdfPath(), {160 + 20, 100 + 120}, {24, 3});
}

void TestPrinterChoice::goneAtPrintTime_data()
{
    QTest::addColumn<bool>("onTheDefault"); // the answer to the question
    QTest::newRow("printed on the system's default") << true;
    QTest::newRow("Cancel sends nothing") << false;
}

void TestPrinterChoice::goneAtPrintTime()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(bool, onTheDefault);
    QVERIFY(writeFileBytes(iniPath(), kTwoProfiles + "[STAMPANTI]\r\nSCELTA=Ufficio\r\n"));
    m_fixture->reopen();
    WindowControls::setBoxes(m_fixture->window.get(), postablePair());
    m_office->remove();
    QFile::remove(pdfPath());
    const QString jobsBefore = allJobs();
    m_fixture->prompts.confirmAnswer = onTheDefault;

    m_fixture->click(QStringLiteral("StampaBtn"));

    QCOMPARE(m_fixture->prompts.confirmations,
             QStringList {QStringLiteral("La stampante «Ufficio» non c'è più. Stampare sulla "
                                         "stampante predefinita del sistema?")});
    QVERIFY(m_fixture->prompts.errors.isEmpty());
    if (onTheDefault) {
        QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
        checkPrintedAt(pdfPath(), {160 + 20, 100 + 120}, {24, 3}); // the values in use
    } else {
        QTest::qWait(500);
        QCOMPARE(allJobs(), jobsBefore);
    }
    // The choice stays: the printer may come back.
    QVERIFY(fileBytes(iniPath()).contains("SCELTA=Ufficio"));
}

QTEST_MAIN(TestPrinterChoice)
#include "tst_printerchoice.moc"

// "Salva PDF...": the page as it would print, written to the file the user picks, whole or not at
// all.
#include "DiskLimits.h"
#include "FakePdfChooser.h"
#include "FileBytes.h"
#include "MainUFixture.h"
#include "PdfText.h"

#include "app/dialogs/PdfSaving.h"
#include "app/dialogs/PreviewWindow.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

} // namespace

class TestPdfSaving : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fixture.reset(); }

    void suggestedName_data();
    void suggestedName();
    void savesThePageFromTheMenuAndThePreview_data();
    void savesThePageFromTheMenuAndThePreview();
    void savesOnTheChosenFormat();
    void replacesAnOldFileWhole();
    void cancelWritesNothing();
    void failureIsToldAndLeavesTheOldFile_data();
    void failureIsToldAndLeavesTheOldFile();
    void offsetsThatAreNoNumbersAreTold();

private:
    void saveFromMenu() const;

    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_outFolder;
    QString outPath(const char *name = "") const
    {
        return m_outFolder->filePath(QLatin1String(name));
    }
};

void TestPdfSaving::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_outFolder = std::make_unique<QTemporaryDir>();
    // The offsets typed and saved.
    WindowControls::setOffsets(m_fixture->window.get(), {{"120", "20", "20", "20"}});
    m_fixture->click(QStringLiteral("Salvaallbtn"));
    m_fixture->box(Field::INTEST1)->setText(QStringLiteral("Ditta Rossi"));
    m_fixture->box(Field::INTEST2)->setText(QStringLiteral("Ufficio"));
    m_fixture->box(Field::MITT1)->setText(QStringLiteral("Bianchi"));
}

void TestPdfSaving::saveFromMenu() const
{
    QAction *action = WindowControls::altroMenu(m_fixture->window.get())
                          ->findChild<QAction *>("SalvaPdfAction");
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Salva PDF..."));
    action->trigger();
}

void TestPdfSaving::suggestedName_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::newRow("a name") << "Ditta Rossi"
                            << "Ditta Rossi.pdf";
    QTest::newRow("accents kept") << QString::fromUtf8("Società Pèrsico")
                                  << QString::fromUtf8("Società Pèrsico.pdf");
    QTest::newRow("empty") << ""
                           << "Busta.pdf";
    QTest::newRow("blanks only") << "   "
                                 << "Busta.pdf";
    QTest::newRow("slashes") << "Rossi/Bianchi \\ soci"
                             << "Rossi-Bianchi - soci.pdf";
    QTest::newRow("no hidden file") << "..Rossi"
                                    << "Rossi.pdf";
    QTest::newRow("runs of blanks") << "  Ditta   Rossi "
                                    << "Ditta Rossi.pdf";
    QTest::newRow("a name ending in a dot: one dot before pdf")
        << QString::fromUtf8("Caffè Ristorò S.r.l.")
        << QString::fromUtf8("Caffè Ristorò S.r.l.pdf");
    QTest::newRow("dots alone") << "..."
                                << "Busta.pdf";
}

void TestPdfSaving::suggestedName()
{
    QFETCH(QString, line);
    QTEST(PdfSaving::suggestedName(line), "name");
}

void TestPdfSaving::savesThePageFromTheMenuAndThePreview_data()
{
    QTest::addColumn<bool>("fromPreview");
    QTest::newRow("ALTRO's menu") << false;
    QTest::newRow("the preview's button") << true;
}

void TestPdfSaving::savesThePageFromTheMenuAndThePreview()
{
    QFETCH(bool, fromPreview);
    m_fixture->choosers.pdf.answer = outPath("busta.pdf");
    if (fromPreview) {
        PreviewWindow *preview = WindowControls::openPreview(m_fixture->window.get());
        QVERIFY(preview);
        auto *savePdf = preview->findChild<QPushButton *>(QStringLiteral("AnteprimaPdfBtn"));
        QVERIFY(savePdf);
        QCOMPARE(savePdf->text(), QStringLiteral("Salva PDF..."));
        QTest::mouseClick(savePdf, Qt::LeftButton);
    } else {
        saveFromMenu();
    }
    QCOMPARE(m_fixture->choosers.pdf.offered, QStringList {"Ditta Rossi.pdf"});
    QCOMPARE(m_fixture->choosers.pdf.captions, QStringList {"Salva la busta in PDF"});
    QCOMPARE(m_fixture->prompts.errors, QStringList());
    QCOMPARE(entriesOf(outPath()), QStringList {"busta.pdf"});
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(m_fixture->choosers.pdf.answer, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    QVERIFY(qAbs(pages[0].width - 297) < 0.5);
    QVERIFY(qAbs(pages[0].height - 210) < 0.5);
    // The addressee where the offsets in the boxes put it: 5 mm + (160 + 20) / 96 inch across.
    const PdfText::Word *word = PdfText::find(pages[0], QStringLiteral("Ditta"));
    QVERIFY(word);
    QVERIFY(qAbs(word->xMin - (5 + 180 * 25.4 / 96)) < 0.5);
    QVERIFY(PdfText::find(pages[0], QStringLiteral("Bianchi")));
}

void TestPdfSaving::savesOnTheChosenFormat()
{
    QVERIFY(WindowControls::chooseEnvelope(m_fixture->window.get(), {PaperFormat::DL}));
    m_fixture->choosers.pdf.answer = outPath("busta.pdf");
    saveFromMenu();
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(m_fixture->choosers.pdf.answer, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    // A PDF page is a whole number of points: within one (0.35 mm) of the paper.
    QVERIFY2(qAbs(pages[0].width - 220) < 0.36 && qAbs(pages[0].height - 110) < 0.36,
             qPrintable(QStringLiteral("%1 x %2").arg(pages[0].width).arg(pages[0].height)));
    // An envelope's addressee stands at 45 % of its width, as the envelope prints it.
    const PdfText::Word *word = PdfText::find(pages[0], QStringLiteral("Ditta"));
    QVERIFY(word);
    QVERIFY2(qAbs(word->xMin - 0.45 * 220) < PdfText::kToleranceMm,
             qPrintable(QString::number(word->xMin)));
}

void TestPdfSaving::replacesAnOldFileWhole()
{
    m_fixture->choosers.pdf.answer = outPath("busta.pdf");
    QFile old(m_fixture->choosers.pdf.answer);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(1 << 20, 'x')); // longer than the new one
    old.close();
    saveFromMenu();
    QCOMPARE(m_fixture->prompts.errors, QStringList());
    QFile saved(m_fixture->choosers.pdf.answer);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    QCOMPARE(entriesOf(outPath()), QStringList {"busta.pdf"});
}

void TestPdfSaving::cancelWritesNothing()
{
    saveFromMenu(); // the chooser answers nothing: the user cancelled
    QCOMPARE(m_fixture->choosers.pdf.offered.size(), 1);
    QCOMPARE(entriesOf(outPath()), QStringList());
    QCOMPARE(m_fixture->prompts.total(), 0);
}

void TestPdfSaving::failureIsToldAndLeavesTheOldFile_data()
{
    QTest::addColumn<bool>("folderInTheWay");
    QTest::addColumn<QString>("told");
    QTest::newRow("a folder under the name")
        << true
        << "al suo posto c'è una cartella. Un file già presente con quel nome è rimasto com'era. "
           "Spostare o rinominare quella cartella e riprovare.";
    // The limit lets the old file be, and cuts the new one short.
    QTest::newRow("the file-size limit")
        << false
        << "il file ha raggiunto la dimensione massima che il sistema consente. Un file già "
           "presente con quel nome è rimasto com'era. Chiedere all'amministratore del sistema di "
           "alzare il limite della dimensione dei file e riprovare.";
}

void TestPdfSaving::failureIsToldAndLeavesTheOldFile()
{
    QFETCH(bool, folderInTheWay);
    QFETCH(QString, told);
    const QByteArray old = "an older file of that name";
    if (folderInTheWay) {
        QVERIFY(QDir(outPath()).mkdir("busta.pdf"));
        QVERIFY(QFile::copy(QFINDTESTDATA("tst_pdfsaving.cpp"), outPath("busta.pdf/keep")));
    } else {
        QFile file(outPath("busta.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    m_fixture->choosers.pdf.answer = outPath("busta.pdf");
    {
        const FileSizeLimit limit(4096);
        saveFromMenu();
    }
    QCOMPARE(
        m_fixture->prompts.errors,
        QStringList {
            QStringLiteral("Impossibile scrivere il file %1: ").arg(m_fixture->choosers.pdf.answer)
            + told});
    QCOMPARE(entriesOf(outPath()), QStringList {"busta.pdf"});
    if (folderInTheWay)
        QCOMPARE(entriesOf(outPath("busta.pdf")), QStringList {"keep"});
    else
        QCOMPARE(fileBytes(outPath("busta.pdf")), old);
}

void TestPdfSaving::offsetsThatAreNoNumbersAreTold()
{
    WindowControls::setOffsets(m_fixture->window.get(), {{"120", "venti", "20", "20"}});
    m_fixture->choosers.pdf.answer = outPath("busta.pdf");
    saveFromMenu();
    QCOMPARE(m_fixture->prompts.errors.size(), 1);
    QVERIFY(m_fixture->choosers.pdf.offered.isEmpty()); // told before a file is asked for
    QCOMPARE(entriesOf(outPath()), QStringList());
}

QTEST_MAIN(TestPdfSaving)
#include "tst_pdfsaving.moc"

// ALTRO -> "Stampa etichette..." on the real window: the addresses it is for, the sheet chosen by
// its product or typed in, the first free label, the sheets seen one by one, the PDF saved and
// the job printed, read back where each label's first line lands, and the choices kept.
#include "FakePdfChooser.h"
#include "FileBytes.h"
#include "LabelFixtures.h"
#include "MainUFixture.h"
#include "PdfText.h"
#include "TestPrinter.h"

#include "alignment/AlignmentStore.h"
#include "app/dialogs/LabelsDialog.h"
#include "archive/ArchiveCommands.h"
#include "labels/LabelSettings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// Allowed on each axis apart, between where a word is read back and where the sheet's geometry
// puts it.
constexpr double kPlaceToleranceMm = 0.2;

// The number goes into the street as well as the name, so numbered(3) gives "Dest3" at "Via Roma
// 3". A name passed in replaces just "Dest3"; the street keeps the number.
AddressFields numbered(int n, const QString &name = QString())
{
    AddressFields fields;
    fields[Field::INTEST1] = name.isEmpty() ? QStringLiteral("Dest%1").arg(n) : name;
    fields[Field::VIADEST] = QStringLiteral("Via Roma %1").arg(n);
    fields[Field::CAPDEST] = QStringLiteral("00184");
    fields[Field::CITTADEST] = QStringLiteral("Roma");
    fields[Field::PROV] = QStringLiteral("RM");
    fields[Field::MITT1] = QStringLiteral("Studio Neri");
    return fields;
}

// The first lines of labels Dest1 to DestN.
QStringList numberedNames(int count)
{
    QStringList names;
    for (int n = 1; n <= count; ++n)
        names << QStringLiteral("Dest%1").arg(n);
    return names;
}

// Returns the first match, case included, or -1 when no item has the text. Passing -1 on to
// setCurrentIndex() would clear the choice, so tests that depend on a particular item check the
// index first.
int comboIndexContaining(QComboBox *combo, const QString &text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).contains(text))
            return i;
    }
    return -1;
}

// The words printed within a label of the sheet, in the order they are read.
QString wordsInLabel(const PdfText::Page &page, const LabelSheet &sheet, int place)
{
    const QRectF label = sheet.labelRectMm(place);
    QStringList words;
    for (const PdfText::Word &word : page.words) {
        // A word belongs to the label that holds its top left corner, even if its end runs past
        // the edge. The label's lines come out joined by single spaces.
        if (label.contains(word.xMin, word.yMin))
            words << word.text;
    }
    return words.join(u' ');
}

} // namespace

// The tests drive the real window with fake choosers and prompts, so an answer has to be set
// before the click that asks for it. Each starts from the same 20 listed addresses, Dest1 to
// Dest20.
class TestLabelsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void forTheListedOrTheSelectedLines();
    void savedFromTheFirstFreeLabel();
    void customSheetTypedInAndKept();
    void blockTooLargeIsAskedAbout();
    void installedTemplatesOfferedAndABrokenOneNamed();
    void printedAsOneJobWithItsOutline();

private:
    // Pairs stored in the archive's file, as another run of the program leaves them.
    void storeInArchive(const std::vector<AddressFields> &pairs);
    // Null when the menu's action or the dialog isn't found. The caller deletes the dialog, and
    // does so before opening the next: the lookup is by object name, so one left over could be
    // returned in place of the new one.
    LabelsDialog *openDialog();
    // "Salva PDF..." in the dialog, the file chooser answering name in the working folder.
    QString savePdf(LabelsDialog *dialog, const QString &name);
    // The n-th name is the first line of the label at place firstFree + n on the sheets.
    void verifyFirstLines(const QString &pdf, const LabelSheet &sheet, int firstFree,
                          const QStringList &names, const QPointF &shift = {});

    // Holds the window, its working folder and the fake answers. init() makes a new one for each
    // test, so no setting kept by one test reaches the next.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestLabelsDialog::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    std::vector<AddressFields> pairs;
    for (int n = 1; n <= 20; ++n)
        pairs.push_back(numbered(n));
    // The pairs go to the file after the window is built, so it takes the click on MostraBtn below
    // to bring them into the list.
    storeInArchive(pairs);
    m_fixture->click(QStringLiteral("MostraBtn"));
    QCOMPARE(m_fixture->listRows(), 20);
}

void TestLabelsDialog::cleanup()
{
    // Runs after a failed test too. A check that fails returns before the test's own delete, and
    // the dialog, found among the window's children, then goes away with the window.
    m_fixture.reset();
}

void TestLabelsDialog::storeInArchive(const std::vector<AddressFields> &pairs)
{
    AddressArchive archive(m_fixture->folder.filePath(QStringLiteral("indir.salvi")));
    archive.open();
    ArchiveCommands commands(archive);
    for (const AddressFields &pair : pairs)
        commands.save(pair);
}

// The path comes back whether or not a file was written; reading the PDF afterwards is what shows
// that saving worked.
QString TestLabelsDialog::savePdf(LabelsDialog *dialog, const QString &name)
{
    m_fixture->choosers.pdf.answer = m_fixture->folder.filePath(name);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("SalvaPdfEtichetteBtn")),
                      Qt::LeftButton);
    return m_fixture->choosers.pdf.answer;
}

LabelsDialog *TestLabelsDialog::openDialog()
{
    auto *menu = m_fixture->control<QMenu>(QStringLiteral("AltroMenu"));
    auto *action = menu ? menu->findChild<QAction *>(QStringLiteral("EtichetteAction")) : nullptr;
    if (!action)
        return nullptr;
    // trigger() runs the action's slot before it returns, so the dialog can be looked up straight
    // away.
    action->trigger();
    auto *dialog = m_fixture->window->findChild<LabelsDialog *>(QStringLiteral("EtichetteDialog"));
    if (dialog)
        dialog->setAttribute(Qt::WA_DeleteOnClose, false); // read after it closes
    return dialog;
}

// firstFree counts from 0, one less than the number in the dialog's spin box. A check that fails
// here returns from this helper alone: the test is marked as failed, but its next lines still run.
void TestLabelsDialog::verifyFirstLines(const QString &pdf, const LabelSheet &sheet, int firstFree,
                                        const QStringList &names, const QPointF &shift)
{
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(pdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const int perSheet = sheet.labelsPerSheet();
    // Rounded up to whole sheets: 5 labels already used and 20 names at 14 per sheet give (5 + 20
    // + 13) / 14 = 2 pages.
    QCOMPARE(pages.size(), (firstFree + int(names.size()) + perSheet - 1) / perSheet);
    for (int n = 0; n < names.size(); ++n) {
        // Counted across the sheets. With firstFree 5 and 14 per sheet, the tenth name has place
        // 14: page 1, label 0, the first of the second sheet.
        const int place = firstFree + n;
        const PdfText::Page &page = pages[place / perSheet];
        // A4 in millimetres. A page of another size would make the positions below meaningless.
        QVERIFY(qAbs(page.width - 210) < 0.5 && qAbs(page.height - 297) < 0.5);
        const PdfText::Word *word = PdfText::find(page, names[n]);
        QVERIFY2(word, qPrintable(names[n]));
        // The shift moves the label's whole rectangle; the inner margin is then added from the
        // moved corner, on both axes.
        const QPointF wanted = sheet.labelRectMm(place % perSheet).translated(shift).topLeft()
            + QPointF(LabelPages::kInnerMarginMm, LabelPages::kInnerMarginMm);
        QVERIFY2(qAbs(word->xMin - wanted.x()) <= kPlaceToleranceMm
                     && qAbs(word->yMin - wanted.y()) <= kPlaceToleranceMm,
                 qPrintable(
                     QStringLiteral("%1 at %2, %3").arg(names[n]).arg(word->xMin).arg(word->yMin)));
    }
}

void TestLabelsDialog::forTheListedOrTheSelectedLines()
{
    LabelsDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Etichette - PLINARO"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("IndirizziLabel"))->text(),
             QStringLiteral("20 indirizzi"));
    dialog->reject();
    delete dialog;

    // One line picked: still every listed one; three selected: those three.
    m_fixture->clickListRow(2);
    dialog = openDialog();
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("IndirizziLabel"))->text(),
             QStringLiteral("20 indirizzi"));
    dialog->reject();
    delete dialog;
    ArchiveListView *list = m_fixture->list();
    // Ctrl adds these rows to row 2, picked above, where a plain click would replace it. Rows
    // count from 0, so 2, 5 and 7 are Dest3, Dest6 and Dest8.
    for (int row : {5, 7}) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        // The click goes to the viewport because visualRect() gives its coordinates, not those of
        // the list widget around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    }
    dialog = openDialog();
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("IndirizziLabel"))->text(),
             QStringLiteral("3 indirizzi"));
    auto *sheets = dialog->findChild<QComboBox *>(QStringLiteral("FoglioCombo"));
    sheets->setCurrentIndex(comboIndexContaining(sheets, QStringLiteral("L7163")));
    const LabelSheet sheet = standardSheet(StandardSheet::Sheet2x7_99x38);
    // The three chosen addresses fill places 0, 1 and 2, whatever gaps lie between their rows in
    // the list.
    verifyFirstLines(savePdf(dialog, QStringLiteral("scelti.pdf")), sheet, 0,
                     {"Dest3", "Dest6", "Dest8"});
    dialog->reject();
    delete dialog;

    // The envelope's block in capitals: the labels' too.
    EnvelopeFormat format = AlignmentStore(m_fixture->folder.path()).loadFormat();
    // The saved format is loaded and just this one setting changed, so a difference in the block
    // can come from nothing else.
    format.capitals = true;
    QVERIFY(WindowControls::chooseEnvelope(m_fixture->window.get(), format));
    // Opened after the envelope is changed, so that it meets the new format. No sheet is chosen
    // this time: the L7163 picked in the last dialog has been kept, which is why the same sheet
    // can be used to read the words.
    dialog = openDialog();
    QString error;
    const QList<PdfText::Page> pages
        = PdfText::read(savePdf(dialog, QStringLiteral("maiuscolo.pdf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Still Dest3 first, as the three rows stay selected. The sender is absent because this dialog
    // wasn't asked to print it. value(0) gives an empty page instead of stopping the test program
    // if there are none.
    QCOMPARE(wordsInLabel(pages.value(0), sheet, 0), u"DEST3 VIA ROMA 3 00184 ROMA RM");
    dialog->reject();
    delete dialog;
}

void TestLabelsDialog::savedFromTheFirstFreeLabel()
{
    LabelsDialog *dialog = openDialog();
    QVERIFY(dialog);
    auto *sheets = dialog->findChild<QComboBox *>(QStringLiteral("FoglioCombo"));
    const int l7163 = comboIndexContaining(sheets, QStringLiteral("L7163"));
    // Without this check a missing item would go on as -1 and fail later for a reason harder to
    // read.
    QVERIFY(l7163 >= 0);
    QCOMPARE(sheets->itemText(l7163), QStringLiteral("2 × 7, 99,1 × 38,1 mm — Avery L7163"));
    sheets->setCurrentIndex(l7163);
    // The third row's second label: the 6th; 20 addresses then need a second sheet.
    dialog->findChild<QSpinBox *>(QStringLiteral("PrimaLiberaSpin"))->setValue(6);
    // Label 6 has five before it; at two per row, 5 / 2 = 2 full rows put it in row 3, and the
    // remainder 1 in column 2.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("PrimaLiberaPosto"))->text(),
             QStringLiteral("riga 3, colonna 2"));
    dialog->findChild<QDoubleSpinBox *>(QStringLiteral("SpostamentoXSpin"))->setValue(-1.5);
    auto *pages = dialog->findChild<QLabel *>(QStringLiteral("FogliLabel"));
    // The five labels skipped count too: 5 + 20 = 25 places, more than the 14 of one sheet.
    QCOMPARE(pages->text(), QStringLiteral("Foglio 1 di 2"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("SuccessivoBtn")),
                      Qt::LeftButton);
    QCOMPARE(pages->text(), QStringLiteral("Foglio 2 di 2"));
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("SuccessivoBtn"))->isEnabled());

    m_fixture->choosers.pdf.answer = m_fixture->folder.filePath(QStringLiteral("etichette.pdf"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("SalvaPdfEtichetteBtn")),
                      Qt::LeftButton);
    QCOMPARE(m_fixture->choosers.pdf.captions, QStringList {"Salva le etichette in PDF"});
    // Every block fits this sheet, so saving must not ask anything.
    QCOMPARE(m_fixture->prompts.total(), 0);
    // The 6th label is place 5 here. The shift is -1.5 mm across and 0 down, as only the X box was
    // changed.
    verifyFirstLines(m_fixture->choosers.pdf.answer, standardSheet(StandardSheet::Sheet2x7_99x38),
                     5, numberedNames(20), QPointF(-1.5, 0));
    // Found by the code on the box, typed.
    sheets->lineEdit()->selectAll();
    // Typed over the selected text of the sheet chosen before. The digits are in the middle of
    // "Avery L7162", so the completer has to match inside an item's text and not just at its
    // start.
    QTest::keyClicks(sheets->lineEdit(), QStringLiteral("7162"));
    QAbstractItemView *offered = sheets->completer()->popup();
    // The popup may open a moment after the keys, so the check is repeated until it is visible.
    QTRY_VERIFY(offered->isVisible());
    QCOMPARE(offered->model()->rowCount(), 1);
    // Down picks the one row offered and Return accepts it; both keys go to the popup, not to the
    // line edit.
    QTest::keyClick(offered, Qt::Key_Down);
    QTest::keyClick(offered, Qt::Key_Return);
    QCOMPARE(sheets->currentText(), QStringLiteral("2 × 8, 99,1 × 33,9 mm — Avery L7162"));
    // Accepting from the popup must really change the sheet, not just the text in the box: the row
    // count follows, from 7 to 8.
    QCOMPARE(dialog->findChild<QSpinBox *>(QStringLiteral("RigheSpin"))->value(), 8);
    dialog->reject();
    delete dialog;

    // Read after the dialog is closed with reject(), so the choices are kept even then. The sheet
    // is the last one chosen, while the shift stays with the 2 × 7 sheet it was set for.
    const LabelSettings kept = LabelSettingsStore(m_fixture->folder.path()).load();
    QCOMPARE(kept.sheetKey, QStringLiteral("2x8-99.1x33.9"));
    QCOMPARE(kept.shiftOf(QStringLiteral("2x7-99.1x38.1")), QPointF(-1.5, 0));
}

void TestLabelsDialog::customSheetTypedInAndKept()
{
    LabelsDialog *dialog = openDialog();
    QVERIFY(dialog);
    auto *sheets = dialog->findChild<QComboBox *>(QStringLiteral("FoglioCombo"));
    sheets->setCurrentIndex(sheets->findText(QStringLiteral("Personalizzato")));
    // The counts are in QSpinBox and the millimetres in QDoubleSpinBox; neither class derives from
    // the other, so a failed lookup of the first means the second. The lambda holds this dialog's
    // pointer and must not be called once the dialog is deleted.
    const auto set = [dialog](const char *name, double value) {
        if (auto *count = dialog->findChild<QSpinBox *>(QLatin1String(name)))
            count->setValue(int(value));
        else
            dialog->findChild<QDoubleSpinBox *>(QLatin1String(name))->setValue(value);
    };
    set("ColonneSpin", 4);
    set("LarghezzaSpin", 48.5);
    set("PassoOrizzontaleSpin", 48.5);
    set("MargineSinistroSpin", 8);
    set("AltezzaSpin", 21.2);
    set("PassoVerticaleSpin", 21.2);
    set("MargineAltoSpin", 21.3);
    set("RigheSpin", 14); // 14 rows of 21.2 mm run off the A4 sheet
    // 21.3 mm of margin and 14 rows of 21.2 mm end at 318.1 mm, past A4's 297. With 12 rows the
    // last ends at 275.7 mm, and the message goes away.
    auto *problem = dialog->findChild<QLabel *>(QStringLiteral("ProblemaFoglioLabel"));
    QVERIFY(problem->text().contains(QStringLiteral("escono dal foglio A4")));
    // While the sheet has a problem it can't be printed; the button comes back as soon as the
    // numbers fit.
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("StampaEtichetteBtn"))->isEnabled());
    set("RigheSpin", 12);
    QVERIFY(problem->text().isEmpty());
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("StampaEtichetteBtn"))->isEnabled());

    m_fixture->choosers.pdf.answer = m_fixture->folder.filePath(QStringLiteral("proprio.pdf"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("SalvaPdfEtichetteBtn")),
                      Qt::LeftButton);
    // Compared with the fixture's sheet, so its numbers and those typed above must change
    // together. At 4 × 12 = 48 labels, all 20 names go on one page.
    verifyFirstLines(m_fixture->choosers.pdf.answer, LabelFixtures::customSheet(), 0,
                     numberedNames(20));
    dialog->reject();
    delete dialog;

    // Opened again: the same sheet with the numbers typed.
    dialog = openDialog();
    // Looked up again because the earlier pointer belonged to the dialog just deleted.
    sheets = dialog->findChild<QComboBox *>(QStringLiteral("FoglioCombo"));
    QCOMPARE(sheets->currentText(), QStringLiteral("Personalizzato"));
    QCOMPARE(dialog->findChild<QSpinBox *>(QStringLiteral("RigheSpin"))->value(), 12);
    QCOMPARE(dialog->findChild<QDoubleSpinBox *>(QStringLiteral("MargineAltoSpin"))->value(), 21.3);
    QVERIFY(dialog->findChild<QSpinBox *>(QStringLiteral("RigheSpin"))->isEnabled());
    // A sheet of the table shows its numbers and takes none.
    sheets->setCurrentIndex(comboIndexContaining(sheets, QStringLiteral("L7162")));
    // The 12 rows typed for the custom sheet give way to the table's 8.
    QCOMPARE(dialog->findChild<QSpinBox *>(QStringLiteral("RigheSpin"))->value(), 8);
    QVERIFY(!dialog->findChild<QSpinBox *>(QStringLiteral("RigheSpin"))->isEnabled());
    dialog->reject();
    delete dialog;
}

void TestLabelsDialog::blockTooLargeIsAskedAbout()
{
    // Added as the 21st pair. The list was filled before it was stored, so MostraBtn is clicked
    // again to include it.
    storeInArchive({numbered(21, QStringLiteral("AMMINISTRAZIONE CONDOMINIALE GLADIOLI 12"))});
    m_fixture->click(QStringLiteral("MostraBtn"));
    LabelsDialog *dialog = openDialog();
    auto *sheets = dialog->findChild<QComboBox *>(QStringLiteral("FoglioCombo"));
    sheets->setCurrentIndex(comboIndexContaining(sheets, QStringLiteral("3 × 11")));
    m_fixture->choosers.pdf.answer = m_fixture->folder.filePath(QStringLiteral("troppo.pdf"));
    // Stands for the user answering no, so saving has to stop at the question.
    m_fixture->prompts.confirmAnswer = false;
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("SalvaPdfEtichetteBtn")),
                      Qt::LeftButton);
    QCOMPARE(m_fixture->prompts.confirmations.size(), 1);
    // The line breaks on both sides check that the address has a line of its own in the question.
    QVERIFY(m_fixture->prompts.confirmations[0].contains(
        QStringLiteral("\nAMMINISTRAZIONE CONDOMINIALE GLADIOLI 12\n")));
    // No caption recorded means that the file chooser was never opened: the question comes before
    // it. The answer set above is then just a path where no file may appear.
    QVERIFY(m_fixture->choosers.pdf.captions.isEmpty());
    QVERIFY(!QFile::exists(m_fixture->choosers.pdf.answer));
    dialog->reject();
    delete dialog;
}

void TestLabelsDialog::installedTemplatesOfferedAndABrokenOneNamed()
{
    const QString data = m_fixture->folder.filePath(QStringLiteral("dati"));
    const QString templates = data + QStringLiteral("/libglabels-3.0/templates");
    QVERIFY(QDir().mkpath(templates));
    QVERIFY(writeFileBytes(templates + QStringLiteral("/prova-templates.xml"),
                           LabelFixtures::kTemplates));
    // Cut off in the middle of a tag, so it can't be parsed. It lies beside the good file to check
    // that one bad template doesn't keep the other from being offered.
    QVERIFY(writeFileBytes(templates + QStringLiteral("/rotto.xml"), "<Glabels-templates><"));
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    // The test's own environment is changed, because here the dialog runs in the same process.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data));
    LabelsDialog *dialog = openDialog();
    // Put back before the first check that could return early, so that later tests don't inherit
    // the test folder. It also means that the templates have to be read while the dialog opens.
    qputenv("XDG_DATA_DIRS", dataDirs);
    QVERIFY(dialog);
    auto *sheets = dialog->findChild<QComboBox *>(QStringLiteral("FoglioCombo"));
    const int fixture = comboIndexContaining(sheets, QStringLiteral("Prova P2110"));
    QVERIFY(fixture >= 0);
    QCOMPARE(sheets->itemText(fixture), QStringLiteral("3 × 7, 63,5 × 38,1 mm — Prova P2110"));
    auto *refused = dialog->findChild<QLabel *>(QStringLiteral("ModelliNonLettiLabel"));
    // The label gives the file's name alone; the reason it was refused is in the tooltip.
    QCOMPARE(refused->text(), QStringLiteral("Modelli non letti: rotto.xml"));
    QVERIFY(refused->toolTip().contains(QStringLiteral("non è un file XML valido")));
    // The template's sheet prints as the table's do.
    sheets->setCurrentIndex(fixture);
    m_fixture->choosers.pdf.answer = m_fixture->folder.filePath(QStringLiteral("modello.pdf"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("SalvaPdfEtichetteBtn")),
                      Qt::LeftButton);
    verifyFirstLines(m_fixture->choosers.pdf.answer, LabelFixtures::templateSheet(), 0,
                     numberedNames(20));
    dialog->reject();
    delete dialog;
}

void TestLabelsDialog::printedAsOneJobWithItsOutline()
{
    // Skipping has to happen here in the test function, as QSKIP returns from the function it is
    // written in.
    if (qEnvironmentVariableIsEmpty(TestPrinter::kPrintDirVariable))
        QSKIP("no test printer (run under tools/test.sh or tools/test-printer.sh)");
    // The envelopes go to a printer other than the system's default: so do the labels.
    TestPrinter::NamedQueue queue(QStringLiteral("Etichette"));
    QVERIFY(queue.isReady());
    // The window is taken down and built again around the change to the file, so that the new one
    // starts with this printer chosen.
    m_fixture->window.reset();
    QVERIFY(writeFileBytes(m_fixture->folder.filePath(QStringLiteral("Allinea.ini")),
                           "[STAMPANTI]\r\nSCELTA=Etichette\r\n"));
    m_fixture->window = std::make_unique<TMainFM>(m_fixture->prompts, m_fixture->choosers.all(),
                                                  m_fixture->report, m_fixture->folder.path());
    // The new window starts without the list that init() had shown in the old one.
    m_fixture->click(QStringLiteral("MostraBtn"));

    LabelsDialog *dialog = openDialog();
    auto *sheets = dialog->findChild<QComboBox *>(QStringLiteral("FoglioCombo"));
    sheets->setCurrentIndex(comboIndexContaining(sheets, QStringLiteral("3 × 8, 70 × 36")));
    dialog->findChild<QSpinBox *>(QStringLiteral("PrimaLiberaSpin"))->setValue(10);
    // Removed beforehand so that the check further down means something: a file found there would
    // have come from this job going to the default printer.
    QFile::remove(TestPrinter::pdfPath());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("StampaEtichetteBtn")),
                      Qt::LeftButton);
    // The job reaches the queue some time after the click, so its result is waited for, up to 30
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(queue.printed(), 30000);
    QCOMPARE(m_fixture->prompts.total(), 0);
    // Label 10 is place 9, and 9 + 20 = 29 places need two sheets of 24. Both are read from a
    // single PDF, which shows that they were printed as one job.
    verifyFirstLines(queue.pdfPath(), standardSheet(StandardSheet::Sheet3x8_70x36), 9,
                     numberedNames(20));
    QVERIFY(!QFile::exists(TestPrinter::pdfPath()));

    // The labels' PDF goes first, so that what is read next is the outline and not the job before
    // it.
    QFile::remove(queue.pdfPath());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("FoglioProvaBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(queue.printed(), 30000);
    QString error;
    const QList<PdfText::Page> outline = PdfText::read(queue.pdfPath(), &error);
    // One page, although the labels themselves take two sheets: the outline shows the sheet once.
    QCOMPARE(outline.size(), 1);
    // The sheet has 3 × 8 = 24 labels, and that number must appear on the outline.
    QVERIFY(PdfText::find(outline[0], QStringLiteral("24")));
    dialog->reject();
    delete dialog;
}

// The window and the dialog are widgets, so the main function made here has to create a
// QApplication. The moc output follows because the class is declared in this .cpp.
QTEST_MAIN(TestLabelsDialog)
#include "tst_labelsdialog.moc"

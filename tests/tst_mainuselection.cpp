// The search box and the selection of several lines: typing filters the list by what each line
// shows, ignoring case and accents; Ctrl, Shift and Ctrl+A gather lines, a plain click still
// picks one; STAMPA with several lines selected asks and prints one page a record in one job,
// each page where the single print puts it; the export of the selected lines.

#include "MainUFixture.h"
#include "TestPrinter.h"

#include "app/texts/ExchangeTexts.h"
#include "app/texts/MainTexts.h"
#include "archive/ArchiveCommands.h"
#include "exchange/VCardReader.h"

#include <QAction>

using namespace TestPrinter;

Q_DECLARE_METATYPE(EnvelopeFormat)

namespace {

// The alignment every SelectionWindow starts with. manyEnvelopesInOneJob checks its printed
// positions against these values, so changing one of them moves the points that test expects.
const QStringList kPlainOffsets {"120", "20", "0", "0"};

AddressFields pairNamed(const QString &name, const QString &city = QString(),
                        const QString &second = QStringLiteral("Sede"))
{
    AddressFields fields;
    fields[Field::INTEST1] = name;
    fields[Field::INTEST2] = second;
    fields[Field::VIADEST] = QStringLiteral("Corso Dante 1");
    fields[Field::CAPDEST] = QStringLiteral("20121");
    fields[Field::CITTADEST] = city;
    fields[Field::PROV] = QStringLiteral("MI");
    fields[Field::MITT1] = QStringLiteral("Mittente");
    return fields;
}

// A crafted archive, saved before the window opens: accents, case, a tab in a stored field, a
// deleted record and a record without its first name line.
void saveArchive(const QString &folder)
{
    AddressArchive archive(QDir(folder).filePath(QStringLiteral("indir.salvi")));
    archive.open();
    ArchiveCommands commands(archive);
    commands.save(pairNamed(QStringLiteral("Anna Città"), QStringLiteral("Milano"))); // 0
    commands.save(pairNamed(QStringLiteral("Bruno"), QStringLiteral("CITTÀ DI CASTELLO"))); // 1
    commands.save(pairNamed(QStringLiteral("Carla"), QStringLiteral("Roma"))); // 2
    commands.save(pairNamed(QStringLiteral("Cancellata città"))); // 3
    AddressRecord deleted;
    archive.markDeleted(3, deleted);
    commands.save(pairNamed(QStringLiteral("Dario"), QStringLiteral("Via\tcittadella"))); // 4
    commands.save(pairNamed(QString(), QStringLiteral("Nessuno"))); // 5: no first name line
    commands.save(pairNamed(QStringLiteral("Elena Rossi"), QStringLiteral("Torino"),
                            QStringLiteral("Ufficio"))); // 6
}

// A window over the crafted archive, its list shown.
class SelectionWindow : public MainWindowFixture
{
public:
    SelectionWindow()
    {
        saveArchive(folder.path());
        writeAlignment(folder.path(), kPlainOffsets);
        click(QStringLiteral("MostraBtn"));
    }
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < listRows(); ++row)
            shown.append(listLine(row).section(u' ', 0, 0)); // the RecordNumber
        return shown;
    }
    QLineEdit *search() const { return WindowControls::searchBox(window.get()); }
    std::vector<qint64> selected() const { return WindowControls::selectedRecords(window.get()); }
    void clickRow(int row, Qt::KeyboardModifiers modifiers) const
    {
        ArchiveListView *view = list();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
};

} // namespace

class TestMainUSelection : public QObject
{
    Q_OBJECT

private slots:
    void searchFiltersTheList_data();
    void searchFiltersTheList();
    void searchThenPickReadsTheLineShown();
    void mostraEmptiesTheSearch();
    void theSearchIsShownAgainAfterAChange_data();
    void theSearchIsShownAgainAfterAChange();
    void aLongSearchLetsTheWindowAnswer();
    void extendedSelection();
    void changeWithSeveralLinesSelected_data();
    void changeWithSeveralLinesSelected();
    void exportOfTheSelectedLines();
    void manyEnvelopesCancelled();
    void manyEnvelopesWithoutAName();
    void manyEnvelopesInOneJob();
    void bothNameLinesOrNoEnvelope_data();
    void bothNameLinesOrNoEnvelope();
    void manyEnvelopesAskBeforeTheTextIsCut_data();
    void manyEnvelopesAskBeforeTheTextIsCut();
};

void TestMainUSelection::searchFiltersTheList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("records");
    // Matches the name in record 0, the capitals in the city of record 1 and the middle of
    // "cittadella" in record 4. Record 3 contains the word too but is deleted.
    QTest::newRow("accents and case ignored") << "citta" << QStringList {"0", "1", "4"};
    QTest::newRow("typed with an accent and in capitals") << "CITTÀ" << QStringList {"0", "1", "4"};
    QTest::newRow("a stored tab is a blank") << "via citta" << QStringList {"4"};
    // The two blanks are part of the search text. They stand for the gap the line shows between
    // the first name line, ending in Rossi, and the second one, Ufficio.
    QTest::newRow("across two fields, as the line shows them")
        << "rossi  ufficio" << QStringList {"6"};
    // Only the full line "2 Carla" can match this, so it fails if the search looks at the address
    // fields alone.
    QTest::newRow("the record number is part of the line") << "2 carla" << QStringList {"2"};
    QTest::newRow("nothing found") << "zzz" << QStringList {};
    // An address box refuses such a character with an error. In the search box it just finds
    // nothing, and the check on the errors below covers that.
    QTest::newRow("a character no record can hold") << "Ł" << QStringList {};
    // Six records and not seven, as the deleted record 3 stays out of the whole list.
    QTest::newRow("empty: the whole list") << "" << QStringList {"0", "1", "2", "4", "5", "6"};
}

void TestMainUSelection::searchFiltersTheList()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, records);
    SelectionWindow f;
    QLineEdit *search = f.search();
    search->setFocus();
    MainWindowFixture::type(search, typed.isEmpty() ? QStringLiteral("x") : typed);
    if (typed.isEmpty()) // typed, then taken back
        QTest::keyClick(search, Qt::Key_Backspace);
    QCOMPARE(f.names(), records);
    QVERIFY(f.prompts.errors.isEmpty());
}

void TestMainUSelection::searchThenPickReadsTheLineShown()
{
    SelectionWindow f;
    MainWindowFixture::type(f.search(), QStringLiteral("roma"));
    QCOMPARE(f.names(), QStringList {"2"});
    f.clickListRow(0);
    QCOMPARE(f.box(Field::INTEST1)->text(), u"Carla");
    QCOMPARE(f.box(Field::CITTADEST)->text(), u"Roma");
}

void TestMainUSelection::mostraEmptiesTheSearch()
{
    SelectionWindow f;
    MainWindowFixture::type(f.search(), QStringLiteral("roma"));
    QCOMPARE(f.listRows(), 1);
    f.click(QStringLiteral("MostraBtn"));
    QCOMPARE(f.listRows(), 6);
    QVERIFY(f.search()->text().isEmpty());
}

void TestMainUSelection::theSearchIsShownAgainAfterAChange_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("records"); // the list afterwards
    // Carla (2) and Dario (4) found by "ar"; Carla renamed Zara, or deleted.
    QTest::newRow("MODIFICA") << "ModificaBtn" << QStringList {"2", "4"};
    QTest::newRow("CANCELLA") << "Cancellabtn" << QStringList {"4"};
}

// MODIFICA and CANCELLA empty the list; with a text in the search box it shows the lines that
// hold the text again, as the file holds them now.
void TestMainUSelection::theSearchIsShownAgainAfterAChange()
{
    QFETCH(QString, button);
    QFETCH(QStringList, records);
    SelectionWindow f;
    MainWindowFixture::type(f.search(), QStringLiteral("ar"));
    QCOMPARE(f.names(), (QStringList {"2", "4"}));
    f.clickListRow(0);
    QCOMPARE(f.box(Field::INTEST1)->text(), u"Carla");
    f.box(Field::INTEST1)->setText(QStringLiteral("Zara"));
    f.click(button);
    QCOMPARE(f.names(), records);
    QCOMPARE(f.search()->text(), u"ar");
}

// A search over many records goes on in parts, between which the window takes the keys typed
// (tools/bench.sh times it): the list ends with the lines of the last text.
void TestMainUSelection::aLongSearchLetsTheWindowAnswer()
{
    MainWindowFixture f;
    {
        AddressArchive archive(QDir(f.folder.path()).filePath(QStringLiteral("indir.salvi")));
        archive.open();
        AddressArchive::BulkAppend append(archive);
        AddressRecord record;
        record.setText(Field::DeletedMark, QStringLiteral(" "));
        for (int i = 0; i < 200000; ++i) {
            record.setText(Field::INTEST1,
                           i % 1000 ? QStringLiteral("Bianchi") : QStringLiteral("Rossi"));
            append.add(record);
        }
        append.commit();
    }
    f.click(QStringLiteral("MostraBtn"));
    QLineEdit *search = WindowControls::searchBox(f.window.get());
    QTest::keyClick(search, Qt::Key_R);
    QTest::keyClick(search, Qt::Key_O);
    QCOMPARE(search->text(), u"ro");
    QTRY_COMPARE(f.listRows(), 200);
    QCOMPARE(f.listLine(0).section(u' ', 1, 1), u"Rossi");
    QCOMPARE(f.prompts.errors, QStringList());
}

void TestMainUSelection::extendedSelection()
{
    SelectionWindow f;
    f.clickRow(0, Qt::NoModifier);
    QCOMPARE(f.box(Field::INTEST1)->text(), u"Anna Città"); // a plain click picks
    f.clickRow(2, Qt::ControlModifier);
    f.clickRow(5, Qt::ControlModifier);
    QCOMPARE(f.selected(), (std::vector<qint64> {0, 2, 6}));
    QCOMPARE(f.box(Field::INTEST1)->text(), u"Anna Città"); // gathering picks nothing
    f.clickRow(1, Qt::NoModifier);
    f.clickRow(3, Qt::ShiftModifier);
    QCOMPARE(f.selected(), (std::vector<qint64> {1, 2, 4}));
    QTest::keyClick(f.list(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.selected().size(), std::size_t(6));
    f.clickRow(2, Qt::NoModifier);
    QCOMPARE(f.selected(), std::vector<qint64> {2});
    QCOMPARE(f.box(Field::INTEST1)->text(), u"Carla");
}

void TestMainUSelection::changeWithSeveralLinesSelected_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("MODIFICA") << "ModificaBtn";
    QTest::newRow("CANCELLA") << "Cancellabtn";
}

// The boxes hold the picked line's address, but with a second line gathered no single line says
// which record to change: both commands say so and write nothing, CANCELLA before it asks.
void TestMainUSelection::changeWithSeveralLinesSelected()
{
    QFETCH(QString, button);
    SelectionWindow f;
    const QByteArray before = f.archiveBytes();
    f.clickRow(0, Qt::NoModifier);
    f.clickRow(2, Qt::ControlModifier);
    f.box(Field::INTEST1)->setText(QStringLiteral("Anna Bianchi"));
    f.click(button);
    QCOMPARE(f.prompts.errors,
             QStringList {"Sono selezionate 2 righe: MODIFICA e CANCELLA agiscono su un indirizzo "
                          "alla volta. Selezionare solo la riga dell'indirizzo da modificare o "
                          "cancellare."});
    QVERIFY(f.prompts.confirmations.isEmpty());
    QCOMPARE(f.archiveBytes(), before);
    QCOMPARE(f.box(Field::INTEST1)->text(), u"Anna Bianchi"); // the edit is still there
    QCOMPARE(f.selected(), (std::vector<qint64> {0, 2}));
}

void TestMainUSelection::exportOfTheSelectedLines()
{
    SelectionWindow f;
    FakeExchangeDialogs &dialog = f.choosers.exchange;
    dialog.exportName = f.folder.filePath(QStringLiteral("scelti.vcf"));
    f.clickRow(1, Qt::NoModifier);
    f.clickRow(5, Qt::ControlModifier);
    f.trigger(QStringLiteral("EsportaAction"));
    QFile file(dialog.exportName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::vector<VCard::Card> cards = VCard::read(QString::fromUtf8(file.readAll()));
    QCOMPARE(cards.size(), std::size_t(2));
    QCOMPARE(cards[0].fields[Field::INTEST1], u"Bruno");
    QCOMPARE(cards[1].fields[Field::INTEST1], u"Elena Rossi");
}

// The question is answered no, and the list of jobs must be the same before and after. Rows 0 to 2
// are three records with a name, which gives the 3 in the text.
void TestMainUSelection::manyEnvelopesCancelled()
{
    SelectionWindow f;
    f.prompts.confirmAnswer = false;
    const QString jobsBefore = allJobs();
    f.clickRow(0, Qt::NoModifier);
    f.clickRow(2, Qt::ShiftModifier);
    f.click(QStringLiteral("StampaBtn"));
    QCOMPARE(f.prompts.confirmations,
             QStringList {"Stampare 3 buste, una per ogni indirizzo selezionato?"});
    QCOMPARE(allJobs(), jobsBefore);
}

void TestMainUSelection::manyEnvelopesWithoutAName()
{
    SelectionWindow f;
    f.prompts.confirmAnswer = false;
    f.clickRow(4, Qt::NoModifier);
    f.clickRow(5, Qt::ControlModifier);
    // ALTRO's command does what STAMPA does.
    f.trigger(QStringLiteral("StampaSelezionateAction"));
    QCOMPARE(f.prompts.confirmations,
             QStringList {"Stampare 1 busta, per l'unico indirizzo selezionato con le due righe "
                          "del destinatario?\nSenza le due righe del destinatario, non si "
                          "stampano gli indirizzi 5."});
}

void TestMainUSelection::manyEnvelopesInOneJob()
{
    REQUIRE_TEST_PRINTER();
    SelectionWindow f;
    // An earlier test may have left a file at this path, and its pages could be read as this
    // job's.
    QFile::remove(pdfPath());
    f.clickRow(0, Qt::NoModifier);
    f.clickRow(2, Qt::ControlModifier);
    f.clickRow(5, Qt::ControlModifier);

    f.click(QStringLiteral("StampaBtn"));

    QVERIFY2(f.prompts.errors.isEmpty(), qPrintable(f.prompts.errors.join('|')));
    // The sender at offset 0 reaches into the test queue's unprintable strip: asked, and agreed.
    QCOMPARE(f.prompts.confirmations.size(), 2);
    QCOMPARE(f.prompts.confirmations[0], "Stampare 3 buste, una per ogni indirizzo selezionato?");
    QVERIFY(f.prompts.confirmations[1].startsWith("Il mittente esce di "));
    // The queue writes the file on its own time after the click returns, so the test keeps asking
    // for up to 30 seconds instead of checking once.
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(pdfPath(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 3); // one job: the queue wrote one file of three pages
    // Each page holds its record, in the list's order, where the single print puts it.
    const QStringList names {"Anna", "Carla", "Elena"};
    for (int i = 0; i < 3; ++i) {
        struct Expected
        {
            QString word;
            QPoint at;
        };
        // The name changes from page to page and the other two words do not. Together they check
        // that each page carries its own record and that no page shifts the text from where the
        // first one has it.
        for (const Expected &e : {Expected {names[i], QPoint(180, 220)},
                                  Expected {QStringLiteral("20121"), QPoint(30, 280)},
                                  Expected {QStringLiteral("Mittente"), QPoint(24, 3)}}) {
            const PdfText::Word *word = PdfText::find(pages[i], e.word);
            // The pointer is null when the word is not on the page, and it is dereferenced right
            // below, so this check has to come first.
            QVERIFY2(word, qPrintable(QStringLiteral("%1 on page %2").arg(e.word).arg(i + 1)));
            // The positions are compared in millimetres from the top left of the envelope held
            // landscape, with a tolerance for rounding and fonts.
            const QPointF at = landscapeTopLeft(pages[i], *word);
            QVERIFY2(qAbs(at.x() - expectedMm(e.at.x())) < PdfText::kToleranceMm,
                     qPrintable(QStringLiteral("%1 left at %2 mm").arg(e.word).arg(at.x())));
            QVERIFY2(qAbs(at.y() - expectedMm(e.at.y())) < PdfText::kToleranceMm,
                     qPrintable(QStringLiteral("%1 top at %2 mm").arg(e.word).arg(at.y())));
        }
        // Looks for the names of the two other records, so text drawn over a page from another
        // envelope fails even when the page's own words are in place.
        for (int other = 0; other < 3; ++other) {
            if (other != i)
                QVERIFY(!PdfText::find(pages[i], names[other]));
        }
    }
}

// One rule for every envelope: Salva PDF refuses the boxes, a print of several lines leaves out
// and names the record, when either name line is empty.
void TestMainUSelection::bothNameLinesOrNoEnvelope_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("printable");
    QTest::newRow("both filled") << "Franco"
                                 << "Sede" << true;
    QTest::newRow("first empty") << ""
                                 << "Sede" << false;
    QTest::newRow("second empty") << "Franco"
                                  << "" << false;
    QTest::newRow("both empty") << ""
                                << "" << false;
}

void TestMainUSelection::bothNameLinesOrNoEnvelope()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, printable);
    SelectionWindow f;
    f.prompts.confirmAnswer = false;
    f.click(QStringLiteral("ResetBtn")); // offsets Salva PDF can read

    f.box(Field::INTEST1)->setText(first);
    f.box(Field::INTEST2)->setText(second);
    f.trigger(QStringLiteral("SalvaPdfAction"));
    QCOMPARE(f.prompts.errors,
             printable ? QStringList() : QStringList {MainTexts::kNothingToPrint});
    QCOMPARE(f.choosers.pdf.offered.size(), printable ? 1 : 0);

    // The same pair saved, then printed with a full one: record 7 after the crafted archive.
    f.prompts.errors.clear();
    f.click(QStringLiteral("SalvaBtn"));
    f.click(QStringLiteral("MostraBtn"));
    f.clickRow(0, Qt::NoModifier);
    f.clickRow(f.listRows() - 1, Qt::ControlModifier);
    f.click(QStringLiteral("StampaBtn"));
    QCOMPARE(f.prompts.confirmations,
             QStringList {printable ? ExchangeTexts::kConfirmManyEnvelopes.arg(2)
                                    : ExchangeTexts::kConfirmOneEnvelope + u'\n'
                                  + ExchangeTexts::kUnprintableSelected.arg(7)});
}

void TestMainUSelection::manyEnvelopesAskBeforeTheTextIsCut_data()
{
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QStringList>("questions"); // how each question begins, in order
    QTest::newRow("the sender in the unprintable strip: asked once for every page")
        << QStringList {"120", "20", "20", "-20"} << EnvelopeFormat {}
        << QStringList {"Stampare 3 buste", "Il mittente esce di "};
    QTest::newRow("every line inside") << QStringList {"120", "20", "20", "20"} << EnvelopeFormat {}
                                       << QStringList {"Stampare 3 buste"};
    // The test queue's driver has no C4: asked once for the job, before anything is sent.
    QTest::newRow("a paper the printer lacks")
        << QStringList {"0", "0", "20", "20"} << EnvelopeFormat {PaperFormat::C4}
        << QStringList {"Stampare 3 buste",
                        "La stampante «" + TestPrinter::defaultPrinterName()
                            + "» non ha il formato C4 (324 × 229 mm)"};
}

void TestMainUSelection::manyEnvelopesAskBeforeTheTextIsCut()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QStringList, offsets);
    QFETCH(EnvelopeFormat, format);
    QFETCH(QStringList, questions);
    SelectionWindow f;
    writeAlignment(f.folder.path(), offsets);
    QVERIFY(WindowControls::chooseEnvelope(f.window.get(), format));
    f.clickRow(0, Qt::NoModifier);
    f.clickRow(2, Qt::ShiftModifier);

    f.click(QStringLiteral("StampaBtn"));

    QCOMPARE(f.prompts.errors, QStringList());
    QCOMPARE(f.prompts.confirmations.size(), questions.size());
    for (int i = 0; i < questions.size(); ++i)
        QVERIFY2(f.prompts.confirmations[i].startsWith(questions[i]),
                 qPrintable(f.prompts.confirmations[i]));
}

// Creates the QApplication the widgets need and runs every test slot. The class with Q_OBJECT is
// defined in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestMainUSelection)
#include "tst_mainuselection.moc"

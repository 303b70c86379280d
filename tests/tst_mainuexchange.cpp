// Importing and exporting from the window: ALTRO's two commands, the file dialogs answered by a
// fake, the import dialog's preview, separator and column matches, the rows appended and listed,
// and what the user is told.

#include "FileBytes.h"
#include "ImportFiles.h"
#include "MainUFixture.h"
#include "app/dialogs/ImportDialog.h"
#include "app/texts/ExchangeTexts.h"
#include "exchange/AddressImport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace {

// The file Importa's file dialog answers with: one of the test folder, holding these bytes.
void chooseForImport(MainWindowFixture &f, const QString &name, const QByteArray &bytes)
{
    // The path goes into the fake before the write, so the import asks for exactly this file. A
    // failed QVERIFY returns from this helper alone: the failure is recorded, and the calling test
    // runs on to its next line.
    f.choosers.exchange.importName = f.folder.filePath(name);
    QVERIFY(writeFileBytes(f.choosers.exchange.importName, bytes));
}

// The columns matched in the real import dialog, shown, by what `match` does in it.
std::function<void(ImportSource &)> inImportDialog(std::function<void(ImportDialog &)> match)
{
    // The dialog lives on the stack for the length of the call, so the choices made in it outlast
    // it only through `source`, which it works on by reference. `match` is captured by value
    // because the function returned here runs later, when the window's command calls it.
    return [match](ImportSource &source) {
        ImportDialog dialog(source, {});
        dialog.show();
        match(dialog);
    };
}

// A missing item reads as an empty string, so comparing a cell with QString() passes both for an
// item with no text and for no item at all.
QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// The dialog's controls by their object names.
QTableWidget *previewTable(const ImportDialog &dialog)
{
    // findChild gives null when no such child exists, so tests check the result before using it.
    return dialog.findChild<QTableWidget *>(QStringLiteral("PreviewTable"));
}

QTableWidget *columnsTable(const ImportDialog &dialog)
{
    return dialog.findChild<QTableWidget *>(QStringLiteral("ColumnsTable"));
}

QComboBox *separatorBox(const ImportDialog &dialog)
{
    return dialog.findChild<QComboBox *>(QStringLiteral("SeparatorBox"));
}

// The field a column of the file goes to: the choice beside the column's name in the table of
// columns, none when the table has no such column.
QComboBox *targetBox(const ImportDialog &dialog, const QString &column)
{
    const QTableWidget *columns = columnsTable(dialog);
    // The null test sits in the loop's condition: a dialog without the table of columns yields
    // nullptr instead of a crash. With two columns of the same name, the first one is returned.
    for (int row = 0; columns && row < columns->rowCount(); ++row) {
        if (cell(columns, row, 0) == column)
            return qobject_cast<QComboBox *>(columns->cellWidget(row, 1));
    }
    return nullptr;
}

// An item of a combo box picked as from the keyboard: F4 opens its list, the arrows go to the
// item, Return takes it.
void choose(QComboBox *box, const QString &text)
{
    // As in chooseForImport, a failed check leaves this function but not its caller; the failure
    // still marks the running test.
    QVERIFY(box);
    // findText gives -1 for a text that is not in the list, and the check below then prints the
    // text that was looked for.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    QTest::keyClick(box, Qt::Key_F4);
    QAbstractItemView *items = box->view();
    // The list may take a moment to appear, so this polls until it does or the time runs out. Keys
    // sent earlier could miss it.
    QTRY_VERIFY(items->isVisible());
    // Home puts the cursor on item 0 whatever was chosen before, so the presses of Down count from
    // a known place: for index 2 they go 0, 1, 2.
    QTest::keyClick(items, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(items, Qt::Key_Down);
    QTest::keyClick(items, Qt::Key_Return);
    QVERIFY(!items->isVisible());
    // Comparing the text at the end catches a walk that stopped on another item, for example after
    // a skipped one.
    QCOMPARE(box->currentText(), text);
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the test of the same name. Tests of the whole window build their own fixture, so no archive
// or prompt passes from one to another; three of the dialog's tests build an ImportSource and an
// ImportDialog directly, with no window.
class TestMainUExchange : public QObject
{
    Q_OBJECT

private slots:
    void altroMenuHoldsTheCommands();
    void importStoresAndListsTheRows();
    void importThatIsCancelled_data();
    void importThatIsCancelled();
    void importOfAnUnreadableFile();
    void exportWritesTheArchive();
    void exportNeverReplacesTheArchiveOrTheSettings_data();
    void exportNeverReplacesTheArchiveOrTheSettings();
    void dialogShowsRowsAsTheyWillBeStored();
    void dialogSeparatorAndMatchChanged();
    void dialogForVCard();
    void dialogCourtesyLine();
};

void TestMainUExchange::altroMenuHoldsTheCommands()
{
    MainWindowFixture f;
    // The texts are collected first, so the check depends neither on the order of the commands nor
    // on what else the menu holds.
    QStringList texts;
    for (const QAction *action : WindowControls::altroMenu(f.window.get())->actions())
        texts.append(action->text());
    QVERIFY(texts.contains(QStringLiteral("Importa indirizzi...")));
    QVERIFY(texts.contains(QStringLiteral("Esporta indirizzi...")));
}

void TestMainUExchange::importStoresAndListsTheRows()
{
    MainWindowFixture f;
    FakeExchangeDialogs &dialogs = f.choosers.exchange;
    // Luca's CAP has letters in it, which makes his the one row to be refused, between two good
    // ones.
    chooseForImport(f, QStringLiteral("rubrica.csv"),
                    "Nome,Cognome,Note,CAP\nMario,Rossi,Via Po 1,10100\n"
                    "Luca,Bianchi,Via 2,ABCDE\nAnna,Verdi,Via 3,20100\n");
    // The notes column holds the street: the user matches it in the dialog.
    dialogs.rematch = inImportDialog([](ImportDialog &dialog) {
        choose(targetBox(dialog, QStringLiteral("Note")), QStringLiteral("Destinatario, via"));
    });
    // What the window holds as sender is handed to the import dialog and then stored with the
    // imported rows, as the checks below follow through.
    f.box(Field::MITT1)->setText(QStringLiteral("Studio Neri"));
    f.box(Field::LOCAL)->setText(QStringLiteral("Asti"));
    WindowControls::searchBox(f.window.get())
        ->setText(QStringLiteral("nessuno")); // a search under way

    f.trigger(QStringLiteral("ImportaAction"));

    QCOMPARE(dialogs.reviews, 1);
    QCOMPARE(dialogs.reviewedSender[Field::MITT1], u"Studio Neri");
    QVERIFY(dialogs.reviewedSender[Field::INTEST1].isEmpty());
    QCOMPARE(f.prompts.errors, QStringList());
    QCOMPARE(f.prompts.messages,
             QStringList {"Righe lette: 3. Indirizzi salvati nell'archivio: 2. Righe scartate: 1.\n"
                          "riga 3: «Destinatario, CAP» non è un CAP di cinque cifre"});
    QVERIFY(WindowControls::searchBox(f.window.get())
                ->text()
                .isEmpty()); // the whole list, the new lines in it
    // The refused row leaves no gap: Anna, third in the file, is listed and stored at position 1.
    QCOMPARE(f.listRows(), 2);
    QVERIFY(f.listLine(0).startsWith(u"0 Mario Rossi"));
    QVERIFY(f.listLine(1).startsWith(u"1 Anna Verdi"));
    // The street comes from the rematched Note column, while the sender's name and town come from
    // the window, as the file has no columns for them.
    const AddressFields stored = storedPair(1);
    QCOMPARE(stored[Field::VIADEST], u"Via 3");
    QCOMPARE(stored[Field::MITT1], u"Studio Neri");
    QCOMPARE(stored[Field::LOCAL], u"Asti");
}

void TestMainUExchange::importThatIsCancelled_data()
{
    // `reviews` is how many times the import dialog is expected: 0 when the choice of file is
    // already given up, 1 when the dialog opens and is declined.
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<int>("reviews");
    QTest::newRow("no file chosen") << false << 0;
    QTest::newRow("Annulla in the import dialog") << true << 1;
}

void TestMainUExchange::importThatIsCancelled()
{
    QFETCH(bool, chooseFile);
    QFETCH(int, reviews);
    MainWindowFixture f;
    FakeExchangeDialogs &dialogs = f.choosers.exchange;
    const QString path = f.folder.filePath(QStringLiteral("rubrica.csv"));
    // The file is written for both rows, so they differ only in whether its name is given to the
    // window.
    QVERIFY(writeFileBytes(path, "Nome;Via\nMario;Via Po 1\n"));
    dialogs.importName = chooseFile ? path : QString();
    dialogs.accept = false;

    f.trigger(QStringLiteral("ImportaAction"));

    QCOMPARE(dialogs.reviews, reviews);
    // Giving up is no error and no result, so neither kind of prompt may appear.
    QCOMPARE(f.prompts.total(), 0);
    QVERIFY(f.archiveBytes().isEmpty());
}

void TestMainUExchange::importOfAnUnreadableFile()
{
    MainWindowFixture f;
    FakeExchangeDialogs &dialogs = f.choosers.exchange;
    // The quotation mark opened before Via Po 1 is never closed, so the field runs to the end of
    // the file and the row has no certain end.
    chooseForImport(f, QStringLiteral("rotto.csv"), "Nome;Via\nMario;\"Via Po 1\n");

    f.trigger(QStringLiteral("ImportaAction"));

    // Reading fails before there is anything to match, so the import dialog must not open.
    QCOMPARE(dialogs.reviews, 0);
    QCOMPARE(f.prompts.errors,
             QStringList {"Il file " + dialogs.importName
                          + " non si può leggere: le virgolette aperte alla riga 2 non vengono mai "
                            "chiuse. Nessun indirizzo è stato importato."});
    QVERIFY(f.archiveBytes().isEmpty());
}

void TestMainUExchange::exportWritesTheArchive()
{
    MainWindowFixture f;
    FakeExchangeDialogs &dialogs = f.choosers.exchange;
    // One address is saved through the window first, to give the export something to write.
    f.box(Field::INTEST1)->setText(QStringLiteral("Mario Rossi"));
    f.click(QStringLiteral("SalvaBtn"));
    dialogs.exportName = f.folder.filePath(QStringLiteral("uscita.vcf"));

    f.trigger(QStringLiteral("EsportaAction"));

    QCOMPARE(f.prompts.messages,
             QStringList {"Esportato 1 indirizzo in " + dialogs.exportName + "."});
    // The name ending in .vcf gives a vCard, whose lines end in CR LF; the check includes that
    // ending.
    QFile file(dialogs.exportName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("FN:Mario Rossi\r\n"));
}

void TestMainUExchange::exportNeverReplacesTheArchiveOrTheSettings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("told");
    QTest::newRow("the archive") << "indir.salvi"
                                 << "è l'archivio degli indirizzi (indir.salvi), che "
                                    "l'esportazione sostituirebbe.";
    // The settings file does not exist at this point, so the refusal has to go by the name chosen
    // and not by finding a file there.
    QTest::newRow("the settings, not saved yet")
        << "Allinea.ini"
        << "è un file delle impostazioni di Plinaro (Allinea.ini), che l'esportazione "
           "sostituirebbe.";
    QTest::newRow("the labels' settings, not saved yet")
        << "Etichette.ini"
        << "è un file delle impostazioni di Plinaro (Etichette.ini), che l'esportazione "
           "sostituirebbe.";
}

// "Esporta indirizzi..." onto the archive's name replaced it with a CSV file, and the list then
// showed nothing.
void TestMainUExchange::exportNeverReplacesTheArchiveOrTheSettings()
{
    QFETCH(QString, name);
    QFETCH(QString, told);
    MainWindowFixture f;
    FakeExchangeDialogs &dialogs = f.choosers.exchange;
    f.box(Field::INTEST1)->setText(QStringLiteral("Mario Rossi"));
    f.click(QStringLiteral("SalvaBtn"));
    // Read after the save and before the export, these bytes are what the archive must still hold
    // at the end.
    const QByteArray archive = fileBytes(f.folder.filePath(QStringLiteral("indir.salvi")));
    dialogs.exportName = f.folder.filePath(name);

    f.trigger(QStringLiteral("EsportaAction"));

    QCOMPARE(f.prompts.messages, QStringList());
    // The count is checked first because the next check reads errors[0], which needs an entry to
    // be there.
    QCOMPARE(f.prompts.errors.size(), 1);
    QVERIFY2(f.prompts.errors[0].startsWith(
                 QStringLiteral("Impossibile esportare in %1: ").arg(dialogs.exportName) + told),
             qPrintable(f.prompts.errors[0]));
    QCOMPARE(fileBytes(f.folder.filePath(QStringLiteral("indir.salvi"))), archive);
    // Checked for every row: a refused export must not leave a new file under a settings name.
    QVERIFY(!QFileInfo::exists(f.folder.filePath(QStringLiteral("Allinea.ini"))));
    QVERIFY(!QFileInfo::exists(f.folder.filePath(QStringLiteral("Etichette.ini"))));
}

void TestMainUExchange::dialogShowsRowsAsTheyWillBeStored()
{
    // Three cases in one file: a complete row, one with no recipient, and one whose CAP has lost
    // its leading zeros.
    ImportSource source
        = importFile(QByteArray("Nome;Cognome;CAP\nMario;Rossi;10100\n;;123\nAnna;Verdi;184\n"),
                     QStringLiteral("a.csv"));
    AddressFields sender;
    sender[Field::MITT1] = QStringLiteral("Io");
    ImportDialog dialog(source, sender);
    QTableWidget *preview = previewTable(dialog);
    QVERIFY(preview);
    QCOMPARE(preview->rowCount(), 3);
    // Column 0 holds the line in the file and column 12 the outcome; the columns read between them
    // hold address fields, such as 1 for the recipient's first line and 7 for the sender's.
    QCOMPARE(preview->columnCount(), 13);
    QCOMPARE(preview->horizontalHeaderItem(1)->text(), u"Destinatario, prima riga");
    QCOMPARE(cell(preview, 0, 0), u"2");
    // Nome and Cognome are separate columns of the file, joined with a space into one line.
    QCOMPARE(cell(preview, 0, 1), u"Mario Rossi");
    QCOMPARE(cell(preview, 0, 4), u"10100");
    QCOMPARE(cell(preview, 0, 7), u"Io");
    QCOMPARE(cell(preview, 0, 12), u"sarà salvata");
    QCOMPARE(cell(preview, 1, 12), u"mancano entrambe le righe del destinatario");
    // A spreadsheet read Rome's CAP as a number: its zeros come back, and the row says so.
    QCOMPARE(cell(preview, 2, 4), u"00184");
    QCOMPARE(cell(preview, 2, 12), u"sarà salvata; CAP completato: 184 → 00184");
    QTableWidget *columns = columnsTable(dialog);
    QVERIFY(columns);
    QCOMPARE(columns->rowCount(), 3);
    QCOMPARE(cell(columns, 1, 0), u"Cognome");
    QVERIFY(targetBox(dialog, QStringLiteral("Nome")) && targetBox(dialog, QStringLiteral("CAP")));
    QCOMPARE(targetBox(dialog, QStringLiteral("Nome"))->currentText(), u"Nome (prima riga)");
    QCOMPARE(targetBox(dialog, QStringLiteral("CAP"))->currentText(), u"Destinatario, CAP");
    QCOMPARE(separatorBox(dialog)->currentText(), u"punto e virgola");

    // The spy counts only signals sent after it is made, so it has to come before the click.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    auto *import = dialog.findChild<QPushButton *>(QStringLiteral("ImportaBtn"));
    QVERIFY(import);
    QCOMPARE(import->text(), u"Importa");
    QTest::mouseClick(import, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
}

void TestMainUExchange::dialogSeparatorAndMatchChanged()
{
    // The commas mislead the guess of the separator: the second line has three, giving four
    // pieces, against one semicolon, giving two. The test therefore starts from a wrong separator
    // and puts it right.
    ImportSource source
        = importFile(QByteArray("Nome;Via\nA, B;Via 1, 2, 3\n"), QStringLiteral("a.csv"));
    ImportDialog dialog(source, {});
    dialog.show();
    // These two pointers are used across every change below, so the test relies on the dialog
    // refilling its tables in place. The boxes inside the table are looked up anew each time
    // instead.
    QTableWidget *columns = columnsTable(dialog);
    QTableWidget *preview = previewTable(dialog);
    QVERIFY(columns && preview && separatorBox(dialog));
    QCOMPARE(separatorBox(dialog)->currentText(), u"virgola");
    QCOMPARE(columns->rowCount(), 4);

    choose(separatorBox(dialog), QStringLiteral("punto e virgola"));
    // The choice reaches the source itself, which is what an import would read, and not just the
    // dialog's display.
    QCOMPARE(source.separator(), QChar(u';'));
    QCOMPARE(columns->rowCount(), 2);
    QCOMPARE(cell(preview, 0, 1), u"A, B");
    QCOMPARE(cell(preview, 0, 3), u"Via 1, 2, 3");

    // The street goes to the sender's street instead: the preview follows.
    choose(targetBox(dialog, QStringLiteral("Via")), QStringLiteral("Mittente, via"));
    // Via is column 1 of the file, counting from 0. VIA is the sender's street; the recipient's is
    // VIADEST. In the preview they are columns 9 and 3.
    QCOMPARE(source.matches().targetAt(1), ColumnTarget::VIA);
    QCOMPARE(cell(preview, 0, 3), QString());
    QCOMPARE(cell(preview, 0, 9), u"Via 1, 2, 3");
    QCOMPARE(targetBox(dialog, QStringLiteral("Via"))->currentText(), u"Mittente, via");
    // Taken by the name's column too: the street's column gives it up, and says so.
    choose(targetBox(dialog, QStringLiteral("Nome")), QStringLiteral("Mittente, via"));
    // A field takes one column at most and the latest choice wins, so the earlier column falls
    // back to not being imported.
    QCOMPARE(targetBox(dialog, QStringLiteral("Via"))->currentText(), u"(non importare)");
    QCOMPARE(cell(preview, 0, 9), u"A, B");
}

void TestMainUExchange::dialogForVCard()
{
    ImportSource source = importFile(
        QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Anna\nADR:;;Via 1;Roma;;00100;\nEND:VCARD\n"),
        QStringLiteral("a.vcf"));
    ImportDialog dialog(source, {});
    QVERIFY(columnsTable(dialog) && separatorBox(dialog) && previewTable(dialog));
    QVERIFY(columnsTable(dialog)->isHidden());
    QVERIFY(separatorBox(dialog)->isHidden());
    // Nor a caption left over them with nothing beside or below it.
    dialog.show();
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->isVisible())
            QVERIFY2(label->text() != ExchangeTexts::kSeparatorLabel
                         && label->text() != ExchangeTexts::kColumnsLabel,
                     qPrintable(label->text()));
    }
    QCOMPARE(previewTable(dialog)->rowCount(), 1);
    QCOMPARE(cell(previewTable(dialog), 0, 1), u"Anna");
    QCOMPARE(cell(previewTable(dialog), 0, 5), u"Roma");
}

// "Prima riga": the preview shows each row as it will be stored, and the import stores it so.
void TestMainUExchange::dialogCourtesyLine()
{
    MainWindowFixture f;
    FakeExchangeDialogs &dialogs = f.choosers.exchange;
    // The first row leaves its second line empty and the next one fills it, which is what decides
    // the outcome of the courtesy line below.
    chooseForImport(f, QStringLiteral("rubrica.csv"),
                    "Nome;Seconda riga;Via;CAP;Città;Provincia\n"
                    "Bianchi S.r.l.;;Via Po 3;00184;Roma;RM\n"
                    "Anna Verdi;c/o Studio Neri;Via Dante 2;20121;Milano;MI\n");
    dialogs.rematch = inImportDialog([](ImportDialog &dialog) {
        choose(targetBox(dialog, QStringLiteral("Seconda riga")),
               QStringLiteral("Destinatario, seconda riga"));
        auto *courtesy = dialog.findChild<QComboBox *>(QStringLiteral("CourtesyLineBox"));
        QTableWidget *preview = previewTable(dialog);
        // A failure here ends only this function; the import command and the checks after it still
        // run.
        QVERIFY(courtesy && preview);
        QCOMPARE(courtesy->currentText(), u"nessuna");
        QCOMPARE(cell(preview, 0, 1), u"Bianchi S.r.l.");
        QCOMPARE(cell(preview, 0, 2), QString());
        // More than 0 asks that the text is in the list, since a missing one gives -1, and that it
        // is not the first item.
        QVERIFY(courtesy->findText(QStringLiteral("Gentile")) > 0);
        choose(courtesy, QStringLiteral("Spett.le"));
        // With its second line free, row 0 takes the courtesy line first and moves the name down.
        // Row 1 has its second line taken and stays as it was, so nothing is overwritten.
        QCOMPARE(cell(preview, 0, 1), u"Spett.le");
        QCOMPARE(cell(preview, 0, 2), u"Bianchi S.r.l.");
        QCOMPARE(cell(preview, 1, 1), u"Anna Verdi");
        QCOMPARE(cell(preview, 1, 2), u"c/o Studio Neri");
    });

    f.trigger(QStringLiteral("ImportaAction"));

    QCOMPARE(f.prompts.errors, QStringList());
    // The stored pairs must match the four preview cells checked above, row for row.
    QCOMPARE(storedPair(0)[Field::INTEST1], u"Spett.le");
    QCOMPARE(storedPair(0)[Field::INTEST2], u"Bianchi S.r.l.");
    QCOMPARE(storedPair(1)[Field::INTEST1], u"Anna Verdi");
    QCOMPARE(storedPair(1)[Field::INTEST2], u"c/o Studio Neri");
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestMainUExchange)
#include "tst_mainuexchange.moc"

// Importing and exporting from the window: ALTRO's two commands, the file dialogs answered by a
// fake, the import dialog's preview, separator and column matches, the rows appended and listed,
// and what the user is told.

#include "FileBytes.h"
#include "MainUFixture.h"
#include "app/dialogs/ImportDialog.h"
#include "app/texts/ExchangeTexts.h"
#include "exchange/AddressImport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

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
    QStringList texts;
    for (const QAction *action : f.window->altroMenu()->actions())
        texts.append(action->text());
    QVERIFY(texts.contains(QStringLiteral("Importa indirizzi...")));
    QVERIFY(texts.contains(QStringLiteral("Esporta indirizzi...")));
}

void TestMainUExchange::importStoresAndListsTheRows()
{
    MainWindowFixture f;
    FakeExchangeDialogs &dialogs = f.choosers.exchange;
    dialogs.importName = f.folder.filePath(QStringLiteral("rubrica.csv"));
    writeFile(dialogs.importName,
              "Nome,Cognome,Note,CAP\nMario,Rossi,Via Po 1,10100\n"
              "Luca,Bianchi,Via 2,ABCDE\nAnna,Verdi,Via 3,20100\n");
    // The notes column holds the street: the user matches it in the dialog.
    dialogs.rematch = [](ImportSource &source) { source.setTarget(2, ColumnTarget::VIADEST); };
    f.box(Field::MITT1)->setText(QStringLiteral("Studio Neri"));
    f.box(Field::LOCAL)->setText(QStringLiteral("Asti"));
    f.window->searchBox()->setText(QStringLiteral("nessuno")); // a search under way

    f.trigger(QStringLiteral("ImportaAction"));

    QCOMPARE(dialogs.reviews, 1);
    QCOMPARE(dialogs.reviewedSender[Field::MITT1], u"Studio Neri");
    QVERIFY(dialogs.reviewedSender[Field::INTEST1].isEmpty());
    QCOMPARE(f.prompts.errors, QStringList());
    QCOMPARE(f.prompts.messages,
             QStringList {"Righe lette: 3. Indirizzi salvati nell'archivio: 2. Righe scartate: 1.\n"
                          "riga 3: «Destinatario, CAP» non è un CAP di cinque cifre"});
    QVERIFY(f.window->searchBox()->text().isEmpty()); // the whole list, the new lines in it
    QCOMPARE(f.listRows(), 2);
    QVERIFY(f.listLine(0).startsWith(u"0 Mario Rossi"));
    QVERIFY(f.listLine(1).startsWith(u"1 Anna Verdi"));
    AddressArchive archive;
    archive.open();
    AddressRecord record;
    archive.readAt(1, record);
    QCOMPARE(record.text(Field::VIADEST), u"Via 3");
    QCOMPARE(record.text(Field::MITT1), u"Studio Neri");
    QCOMPARE(record.text(Field::LOCAL), u"Asti");
}

void TestMainUExchange::importThatIsCancelled_data()
{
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
    writeFile(path, "Nome;Via\nMario;Via Po 1\n");
    dialogs.importName = chooseFile ? path : QString();
    dialogs.accept = false;

    f.trigger(QStringLiteral("ImportaAction"));

    QCOMPARE(dialogs.reviews, reviews);
    QCOMPARE(f.prompts.total(), 0);
    QVERIFY(f.archiveBytes().isEmpty());
}

void TestMainUExchange::importOfAnUnreadableFile()
{
    MainWindowFixture f;
    FakeExchangeDialogs &dialogs = f.choosers.exchange;
    dialogs.importName = f.folder.filePath(QStringLiteral("rotto.csv"));
    writeFile(dialogs.importName, "Nome;Via\nMario;\"Via Po 1\n");

    f.trigger(QStringLiteral("ImportaAction"));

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
    f.box(Field::INTEST1)->setText(QStringLiteral("Mario Rossi"));
    f.click(QStringLiteral("SalvaBtn"));
    dialogs.exportName = f.folder.filePath(QStringLiteral("uscita.vcf"));

    f.trigger(QStringLiteral("EsportaAction"));

    QCOMPARE(f.prompts.messages,
             QStringList {"Esportato 1 indirizzo in " + dialogs.exportName + "."});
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
    const QByteArray archive = fileBytes(f.folder.filePath(QStringLiteral("indir.salvi")));
    dialogs.exportName = f.folder.filePath(name);

    f.trigger(QStringLiteral("EsportaAction"));

    QCOMPARE(f.prompts.messages, QStringList());
    QCOMPARE(f.prompts.errors.size(), 1);
    QVERIFY2(f.prompts.errors[0].startsWith(
                 QStringLiteral("Impossibile esportare in %1: ").arg(dialogs.exportName) + told),
             qPrintable(f.prompts.errors[0]));
    QCOMPARE(fileBytes(f.folder.filePath(QStringLiteral("indir.salvi"))), archive);
    QVERIFY(!QFileInfo::exists(f.folder.filePath(QStringLiteral("Allinea.ini"))));
    QVERIFY(!QFileInfo::exists(f.folder.filePath(QStringLiteral("Etichette.ini"))));
}

void TestMainUExchange::dialogShowsRowsAsTheyWillBeStored()
{
    ImportSource source = ImportSource::fromBytes(
        QByteArray("Nome;Cognome;CAP\nMario;Rossi;10100\n;;123\nAnna;Verdi;184\n"),
        QStringLiteral("a.csv"));
    AddressFields sender;
    sender[Field::MITT1] = QStringLiteral("Io");
    ImportDialog dialog(source, sender);
    QTableWidget *preview = dialog.previewTable();
    QCOMPARE(preview->rowCount(), 3);
    QCOMPARE(preview->columnCount(), 13);
    QCOMPARE(preview->horizontalHeaderItem(1)->text(), u"Destinatario, prima riga");
    QCOMPARE(cell(preview, 0, 0), u"2");
    QCOMPARE(cell(preview, 0, 1), u"Mario Rossi");
    QCOMPARE(cell(preview, 0, 4), u"10100");
    QCOMPARE(cell(preview, 0, 7), u"Io");
    QCOMPARE(cell(preview, 0, 12), u"sarà salvata");
    QCOMPARE(cell(preview, 1, 12), u"mancano entrambe le righe del destinatario");
    // A spreadsheet read Rome's CAP as a number: its zeros come back, and the row says so.
    QCOMPARE(cell(preview, 2, 4), u"00184");
    QCOMPARE(cell(preview, 2, 12), u"sarà salvata; CAP completato: 184 → 00184");
    QTableWidget *columns = dialog.columnsTable();
    QCOMPARE(columns->rowCount(), 3);
    QCOMPARE(cell(columns, 1, 0), u"Cognome");
    QCOMPARE(dialog.targetBox(0)->currentText(), u"Nome (prima riga)");
    QCOMPARE(dialog.targetBox(2)->currentText(), u"Destinatario, CAP");
    QCOMPARE(dialog.separatorBox()->currentText(), u"punto e virgola");

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
}

void TestMainUExchange::dialogSeparatorAndMatchChanged()
{
    ImportSource source = ImportSource::fromBytes(QByteArray("Nome;Via\nA, B;Via 1, 2, 3\n"),
                                                  QStringLiteral("a.csv"));
    ImportDialog dialog(source, {});
    QCOMPARE(dialog.separatorBox()->currentText(), u"virgola");
    QCOMPARE(dialog.columnsTable()->rowCount(), 4);

    const int semicolon = dialog.separatorBox()->findText(QStringLiteral("punto e virgola"));
    dialog.separatorBox()->setCurrentIndex(semicolon);
    emit dialog.separatorBox()->activated(semicolon);
    QCOMPARE(source.separator(), QChar(u';'));
    QCOMPARE(dialog.columnsTable()->rowCount(), 2);
    QCOMPARE(cell(dialog.previewTable(), 0, 1), u"A, B");
    QCOMPARE(cell(dialog.previewTable(), 0, 3), u"Via 1, 2, 3");

    // The street goes to the sender's street instead: the preview follows.
    QComboBox *street = dialog.targetBox(1);
    const int senderStreet = street->findText(QStringLiteral("Mittente, via"));
    street->setCurrentIndex(senderStreet);
    emit street->activated(senderStreet);
    QCOMPARE(source.matches().targetAt(1), ColumnTarget::VIA);
    QCOMPARE(cell(dialog.previewTable(), 0, 3), QString());
    QCOMPARE(cell(dialog.previewTable(), 0, 9), u"Via 1, 2, 3");
}

void TestMainUExchange::dialogForVCard()
{
    ImportSource source = ImportSource::fromBytes(
        QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Anna\nADR:;;Via 1;Roma;;00100;\nEND:VCARD\n"),
        QStringLiteral("a.vcf"));
    ImportDialog dialog(source, {});
    QVERIFY(dialog.columnsTable()->isHidden());
    QVERIFY(dialog.separatorBox()->isHidden());
    // Nor a caption left over them with nothing beside or below it.
    dialog.show();
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->isVisible())
            QVERIFY2(label->text() != ExchangeTexts::kSeparatorLabel
                         && label->text() != ExchangeTexts::kColumnsLabel,
                     qPrintable(label->text()));
    }
    QCOMPARE(dialog.previewTable()->rowCount(), 1);
    QCOMPARE(cell(dialog.previewTable(), 0, 1), u"Anna");
    QCOMPARE(cell(dialog.previewTable(), 0, 5), u"Roma");
}

// "Prima riga": the preview shows each row as it will be stored, and the import stores it so.
void TestMainUExchange::dialogCourtesyLine()
{
    MainWindowFixture f;
    FakeExchangeDialogs &dialogs = f.choosers.exchange;
    dialogs.importName = f.folder.filePath(QStringLiteral("rubrica.csv"));
    writeFile(dialogs.importName,
              "Nome;Seconda riga;Via;CAP;Città;Provincia\n"
              "Bianchi S.r.l.;;Via Po 3;00184;Roma;RM\n"
              "Anna Verdi;c/o Studio Neri;Via Dante 2;20121;Milano;MI\n");
    dialogs.rematch = [](ImportSource &source) {
        source.setTarget(1, ColumnTarget::INTEST2);
        ImportDialog dialog(source, {});
        QComboBox *courtesy = dialog.courtesyLineBox();
        QCOMPARE(courtesy->currentText(), u"nessuna");
        QCOMPARE(cell(dialog.previewTable(), 0, 1), u"Bianchi S.r.l.");
        QCOMPARE(cell(dialog.previewTable(), 0, 2), QString());
        const int spettle = courtesy->findText(QStringLiteral("Spett.le"));
        QVERIFY(spettle > 0);
        QVERIFY(courtesy->findText(QStringLiteral("Gentile")) > 0);
        courtesy->setCurrentIndex(spettle);
        emit courtesy->activated(spettle);
        QCOMPARE(cell(dialog.previewTable(), 0, 1), u"Spett.le");
        QCOMPARE(cell(dialog.previewTable(), 0, 2), u"Bianchi S.r.l.");
        QCOMPARE(cell(dialog.previewTable(), 1, 1), u"Anna Verdi");
        QCOMPARE(cell(dialog.previewTable(), 1, 2), u"c/o Studio Neri");
    };

    f.trigger(QStringLiteral("ImportaAction"));

    QCOMPARE(f.prompts.errors, QStringList());
    AddressArchive archive;
    archive.open();
    AddressRecord record;
    archive.readAt(0, record);
    QCOMPARE(record.text(Field::INTEST1), u"Spett.le");
    QCOMPARE(record.text(Field::INTEST2), u"Bianchi S.r.l.");
    archive.readAt(1, record);
    QCOMPARE(record.text(Field::INTEST1), u"Anna Verdi");
    QCOMPARE(record.text(Field::INTEST2), u"c/o Studio Neri");
}

QTEST_MAIN(TestMainUExchange)
#include "tst_mainuexchange.moc"

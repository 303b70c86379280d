// The window's commands from the keyboard: each key does what a click on its button does, its
// questions and refusals included, wherever the focus stands (a postal-code box too); a key whose
// button is hidden does nothing; Delete is CANCELLA in the list alone; Ctrl+F and Esc serve the
// search box.
#include "MainUFixture.h"

#include <cstring>

#include "app/texts/MainTexts.h"
#include "app/window/ArchiveListView.h"

namespace {

enum class Expect {
    Saved, // a record more in the file, the boxes empty
    Listed, // the list shows the archive
    Modified, // the picked record rewritten
    DeleteAsked, // CANCELLA's question, the record marked
    NothingToPrint, // STAMPA's refusal of a pair without its name lines
    UnsavedAsked, // CHIUDI's question before the typed pair is dropped
    Nothing, // no command ran
};

} // namespace

class TestKeyboardShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void keyDoesWhatItsClickDoes_data();
    void keyDoesWhatItsClickDoes();
    void searchBoxKeys();
};

void TestKeyboardShortcuts::keyDoesWhatItsClickDoes_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QString>("focus"); // the control the key is pressed in
    QTest::addColumn<bool>("picked"); // the first line picked (and its city changed) first
    QTest::addColumn<Expect>("expect");

    QTest::newRow("Ctrl+S in INTEST1: SALVA")
        << (Qt::CTRL | Qt::Key_S) << "INTEST1" << false << Expect::Saved;
    QTest::newRow("Ctrl+S in CAP: SALVA, not the digits rule")
        << (Qt::CTRL | Qt::Key_S) << "CAP" << false << Expect::Saved;
    QTest::newRow("Ctrl+L: MOSTRA")
        << (Qt::CTRL | Qt::Key_L) << "INTEST1" << false << Expect::Listed;
    QTest::newRow("Ctrl+E after a pick: MODIFICA")
        << (Qt::CTRL | Qt::Key_E) << "CITTADEST" << true << Expect::Modified;
    QTest::newRow("Ctrl+E before any pick: MODIFICA is hidden")
        << (Qt::CTRL | Qt::Key_E) << "INTEST1" << false << Expect::Nothing;
    QTest::newRow("Delete in the list: CANCELLA, asked")
        << QKeyCombination(Qt::Key_Delete) << "ListBox1" << true << Expect::DeleteAsked;
    QTest::newRow("Delete in a box: a character, not CANCELLA")
        << QKeyCombination(Qt::Key_Delete) << "CITTADEST" << true << Expect::Nothing;
    QTest::newRow("Ctrl+P without a name: STAMPA refuses")
        << (Qt::CTRL | Qt::Key_P) << "VIADEST" << false << Expect::NothingToPrint;
    QTest::newRow("Ctrl+Q with a pair typed: CHIUDI asks")
        << (Qt::CTRL | Qt::Key_Q) << "INTEST1" << false << Expect::UnsavedAsked;
}

void TestKeyboardShortcuts::keyDoesWhatItsClickDoes()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, focus);
    QFETCH(bool, picked);
    QFETCH(Expect, expect);

    MainWindowFixture f;
    AddressFields stored;
    stored[Field::INTEST1] = QStringLiteral("Anna");
    stored[Field::INTEST2] = QStringLiteral("Casa");
    stored[Field::CITTADEST] = QStringLiteral("Roma");
    {
        AddressArchive archive(f.folder.filePath(QStringLiteral("indir.salvi")));
        archive.open();
        ArchiveCommands(archive).save(stored);
    }
    if (picked) {
        f.click(QStringLiteral("MostraBtn"));
        f.clickListRow(0);
        f.box(Field::CITTADEST)->setText(QStringLiteral("Napoli"));
    } else {
        QCOMPARE(f.listRows(), 0); // so that MOSTRA shows itself
        f.box(Field::VIADEST)->setText(QStringLiteral("Via Po 1"));
    }
    if (expect == Expect::Saved || expect == Expect::UnsavedAsked)
        f.box(Field::INTEST1)->setText(QStringLiteral("Bruno"));
    f.prompts.confirmAnswer = true;
    const qsizetype before = f.archiveBytes().size();
    QWidget *target = f.control(focus);
    target->setFocus();
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());

    const QByteArray file = f.archiveBytes();
    AddressRecord record;
    std::memcpy(record.data(), file.constData(), AddressRecord::kSize);
    switch (expect) {
    case Expect::Saved:
        QCOMPARE(file.size(), before + AddressRecord::kSize);
        QCOMPARE(f.box(Field::INTEST1)->text(), QString());
        QCOMPARE(f.prompts.total(), 0);
        break;
    case Expect::Listed:
        QCOMPARE(f.listRows(), 1);
        break;
    case Expect::Modified:
        QCOMPARE(record.text(Field::CITTADEST), u"Napoli");
        QCOMPARE(f.prompts.total(), 0);
        break;
    case Expect::DeleteAsked:
        QCOMPARE(f.prompts.confirmations, QStringList {MainTexts::kConfirmDelete});
        QVERIFY(AddressRecord::isDeletedMark(record.data()));
        break;
    case Expect::NothingToPrint:
        QCOMPARE(f.prompts.errors, QStringList {MainTexts::kNothingToPrint});
        break;
    case Expect::UnsavedAsked:
        QCOMPARE(f.prompts.confirmations,
                 QStringList {MainTexts::kUnsavedAddress.arg(QStringLiteral("Bruno"))});
        break;
    case Expect::Nothing:
        QCOMPARE(file.size(), before);
        QVERIFY(!AddressRecord::isDeletedMark(record.data()));
        QCOMPARE(record.text(Field::CITTADEST), u"Roma");
        QCOMPARE(f.prompts.total(), 0);
        break;
    }
}

// Ctrl+F puts the focus in the search box with its text selected, so that typing replaces it;
// Esc there empties it, and the list shows the whole archive again.
void TestKeyboardShortcuts::searchBoxKeys()
{
    MainWindowFixture f;
    {
        AddressArchive archive(f.folder.filePath(QStringLiteral("indir.salvi")));
        archive.open();
        ArchiveCommands commands(archive);
        for (const char *name : {"Anna", "Bruno", "Carla"}) {
            AddressFields fields;
            fields[Field::INTEST1] = QString::fromLatin1(name);
            commands.save(fields);
        }
    }
    QLineEdit *search = WindowControls::searchBox(f.window.get());
    MainWindowFixture::type(search, QStringLiteral("bru"));
    QCOMPARE(f.listRows(), 1);
    f.box(Field::INTEST2)->setFocus();
    QTest::keyClick(f.box(Field::INTEST2), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), search);
    QCOMPARE(search->selectedText(), u"bru");
    QTest::keyClick(search, Qt::Key_Escape);
    QCOMPARE(search->text(), QString());
    QCOMPARE(f.listRows(), 3);
    QCOMPARE(f.prompts.total(), 0);
}

QTEST_MAIN(TestKeyboardShortcuts)
#include "tst_keyboardshortcuts.moc"

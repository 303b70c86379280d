/*
 * Tests what SALVA, MOSTRA, MODIFICA and CANCELLA do to the address archive, and how the list and
 * the boxes follow. A typical test prepares the file with appendRaw(), fills the list and picks a
 * line with showAndPick(), presses a button, then compares the file's bytes, the boxes, the list
 * and the recorded prompts. The list is a snapshot of its last fill, while a pick and the commands
 * go back to the file, so several tests change the file in between. A record is known by its
 * position, counted from 0, and by the number written in it as text, and the two can disagree.
 */
#include "MainUFixture.h"

#include "app/texts/ErrorTexts.h"

#include "archive/AddressArchive.h"
#include "archive/AddressRecord.h"
#include "archive/ArchiveError.h"
#include "archive/PickError.h"
#include "common/Errors.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>

namespace {

// A bare name without a folder. The helpers below pass it on as it is, so they reach the window's
// archive only while both sides work in the same folder.
const QString kArchiveName = QStringLiteral("indir.salvi");

// Writes records the way another copy of the program would, past the window's back.
void appendRaw(const QString &number, const QString &name, bool deleted = false)
{
    // A second archive object on the same file, gone when the function returns. The window is not
    // told, so its list stays as it was until the next fill.
    AddressArchive other(kArchiveName);
    other.open();
    AddressRecord record;
    // A deleted record carries "*", a live one a blank. The number is plain text here, which lets
    // the tests write one twice or write "x1".
    record.setText(Field::DeletedMark, deleted ? QStringLiteral("*") : QStringLiteral(" "));
    record.setText(Field::RecordNumber, number);
    record.setText(Field::INTEST1, name);
    record.setText(Field::CAP, QStringLiteral("10100"));
    // Positions run from 0 to count() - 1, so writing at count() adds a record at the end,
    // whatever number it carries.
    other.writeAt(other.count(), record);
}

// The index is the position in the file, not the number in the record. The record keeps its place
// and its texts, as pickSeesRecordDeletedInTheFile() relies on.
void markDeletedRaw(qint64 index)
{
    AddressArchive other(kArchiveName);
    other.open();
    AddressRecord record;
    other.markDeleted(index, record);
}

// Gives a field as the file stores it: one length byte, then that many characters. What follows up
// to the end of the field is left out, so for "Rossi" five bytes are compared. The record asked
// for must lie within the bytes passed.
QByteArray fieldBytes(const QByteArray &archive, qint64 index, Field field)
{
    const FieldLayout layout = layoutOf(field);
    const qsizetype start = index * AddressRecord::kSize + layout.offset;
    // By way of unsigned char, because a plain char may be signed and a length above 127 would
    // come out negative.
    const int length = static_cast<unsigned char>(archive.at(start));
    return archive.mid(start + 1, length);
}

} // namespace

class TestMainUCommands : public QObject
{
    Q_OBJECT

private slots:
    // A new fixture for every row, so a test that writes nothing beforehand finds its first save
    // at position 0.
    void init() { m_fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void saveTypedPair();
    void saveWithEveryBoxEmpty();
    void doubleClickOnSalvaSavesOnce();
    void saveLeavesTheListAlone();
    void saveAfterAPickLeavesNoLineSelected_data();
    void saveAfterAPickLeavesNoLineSelected();
    void saveIntoAFullArchiveKeepsThePair();
    void showSkipsDeletedRecords_data();
    void showSkipsDeletedRecords();
    void listReachesFarRight();
    void pickByMouseAndKeyboard();
    void typingInTheListPicksTheLineThatStartsSo();
    void pickAgainRestoresTheBoxes();
    void pickSeesRecordDeletedInTheFile();
    void pickKeepsTheLastMatch();
    void offsetTextsShowTheirStart_data();
    void offsetTextsShowTheirStart();
    void modifyKeepsTheMark_data();
    void modifyKeepsTheMark();
    void deleteAskedAndConfirmed();
    void refillShowsTheLinesAsTheFileHoldsThem_data();
    void refillShowsTheLinesAsTheFileHoldsThem();
    void deleteAnsweredCancelChangesNothing();
    void noSelectionAfterRefill_data();
    void noSelectionAfterRefill();
    void badIdentifier_data();
    void badIdentifier();
    void sameNumberTwiceActsOnThePickedRecord_data();
    void sameNumberTwiceActsOnThePickedRecord();
    void pickedRecordRenumberedMeanwhileIsRefused();
    void nextPairIsTypedIntoTheFirstBox_data();
    void nextPairIsTypedIntoTheFirstBox();

private:
    // To be used between init() and cleanup(), while m_fixture holds an object.
    MainWindowFixture &f() { return *m_fixture; }
    void typePair(const QString &name);
    void showAndPick(int row);
    std::unique_ptr<MainWindowFixture> m_fixture;
};

// Types into the boxes without clearing them, so after a pick the letters join the texts already
// there. Five boxes get text and the others keep what they had. "Cantù" goes through the fixture's
// type() because keyClicks() works with ASCII characters.
void TestMainUCommands::typePair(const QString &name)
{
    QTest::keyClicks(f().box(Field::INTEST1), name);
    QTest::keyClicks(f().box(Field::INTEST2), QStringLiteral("presso Bianchi"));
    QTest::keyClicks(f().box(Field::CAPDEST), QStringLiteral("20121"));
    QTest::keyClicks(f().box(Field::CITTADEST), QStringLiteral("Milano"));
    MainWindowFixture::type(f().box(Field::LOCAL), QStringLiteral("Cantù"));
}

// The row counts the lines shown. Deleted records have no line, so row and file position agree
// only while no deleted record comes before.
void TestMainUCommands::showAndPick(int row)
{
    f().click(QStringLiteral("MostraBtn"));
    f().clickListRow(row);
}

void TestMainUCommands::saveTypedPair()
{
    typePair(QStringLiteral("Rossi"));
    f().click(QStringLiteral("SalvaBtn"));
    const QByteArray bytes = f().archiveBytes();
    QCOMPARE(bytes.size(), AddressRecord::kSize);
    QCOMPARE(fieldBytes(bytes, 0, Field::DeletedMark), QByteArray(" "));
    // The number given on saving is the position of the record, so the first one gets 0.
    QCOMPARE(fieldBytes(bytes, 0, Field::RecordNumber), QByteArray("0"));
    QCOMPARE(fieldBytes(bytes, 0, Field::INTEST1), QByteArray("Rossi"));
    QCOMPARE(fieldBytes(bytes, 0, Field::CAPDEST), QByteArray("20121"));
    // The accented letter takes one byte in the file, 0xF9 as in Latin-1, and not the two bytes of
    // UTF-8.
    QCOMPARE(fieldBytes(bytes, 0, Field::LOCAL), QByteArray("Cant\xf9"));
    QCOMPARE(f().boxes(), AddressFields());
    f().click(QStringLiteral("MostraBtn"));
    // Empty fields still leave their separators. Apart from the blank inside "presso Bianchi", the
    // gaps here add up to 1 + 2 + 4 + 1 + 9 = 17, the same 17 blanks that saveWithEveryBoxEmpty()
    // finds after the number.
    QCOMPARE(f().listLine(0),
             QStringLiteral("0 Rossi  presso Bianchi    20121 Milano")
                 + QString(9, QLatin1Char(' ')) + QStringLiteral("Cantù"));
    QCOMPARE(f().prompts.total(), 0);
}

void TestMainUCommands::saveWithEveryBoxEmpty()
{
    // SALVA accepts empty boxes, and two separate clicks store two records. The double click in
    // the next test must count as one.
    f().click(QStringLiteral("SalvaBtn"));
    f().click(QStringLiteral("SalvaBtn"));
    QCOMPARE(f().archiveBytes().size(), 2 * AddressRecord::kSize);
    f().click(QStringLiteral("MostraBtn"));
    QCOMPARE(f().listRows(), 2);
    // RecordNumber, then the separators alone.
    QCOMPARE(f().listLine(1), QStringLiteral("1") + QString(17, QLatin1Char(' ')));
    QCOMPARE(f().prompts.total(), 0);
}

// The second click of a double click found the boxes emptied by the first, and saved an empty
// record after the pair.
void TestMainUCommands::doubleClickOnSalvaSavesOnce()
{
    typePair(QStringLiteral("Rossi"));
    f().doubleClick(QStringLiteral("SalvaBtn"));
    const QByteArray bytes = f().archiveBytes();
    QCOMPARE(bytes.size(), AddressRecord::kSize);
    QCOMPARE(fieldBytes(bytes, 0, Field::INTEST1), QByteArray("Rossi"));
    QCOMPARE(f().prompts.total(), 0);
}

void TestMainUCommands::saveLeavesTheListAlone()
{
    appendRaw("0", "Verdi");
    f().click(QStringLiteral("MostraBtn"));
    typePair(QStringLiteral("Neri"));
    f().click(QStringLiteral("SalvaBtn"));
    // SALVA writes to the file and does not touch the list: two records there, one line here,
    // until MOSTRA reads the file again.
    QCOMPARE(f().listRows(), 1);
    QVERIFY(f().listLine(0).startsWith(QStringLiteral("0 Verdi")));
    QCOMPARE(f().archiveBytes().size(), 2 * AddressRecord::kSize);
    f().click(QStringLiteral("MostraBtn"));
    QCOMPARE(f().listRows(), 2);
}

void TestMainUCommands::saveAfterAPickLeavesNoLineSelected_data()
{
    QTest::addColumn<QString>("button");
    // CANCELLA puts its question before it finds that no line is selected, so one confirmation is
    // counted although the command is then refused. MODIFICA asks nothing.
    QTest::addColumn<int>("confirmations");
    QTest::newRow("MODIFICA") << "ModificaBtn" << 0;
    QTest::newRow("CANCELLA asks first") << "Cancellabtn" << 1;
}

// A pick, SALVA (the picked pair stored again as a copy, the boxes emptied), then MODIFICA used to
// write the empty boxes over the picked record without a question.
void TestMainUCommands::saveAfterAPickLeavesNoLineSelected()
{
    QFETCH(QString, button);
    QFETCH(int, confirmations);
    appendRaw("0", "Mario Rossi");
    showAndPick(0);
    const QByteArray picked = f().archiveBytes();
    f().click(QStringLiteral("SalvaBtn"));
    const QByteArray saved = f().archiveBytes();
    QCOMPARE(saved.size(), 2 * AddressRecord::kSize);
    // SALVA after a pick adds a copy under a number of its own and leaves the picked record as it
    // was, byte for byte.
    QCOMPARE(saved.left(AddressRecord::kSize), picked);
    QCOMPARE(fieldBytes(saved, 1, Field::RecordNumber), QByteArray("1"));
    QCOMPARE(fieldBytes(saved, 1, Field::INTEST1), QByteArray("Mario Rossi"));
    QVERIFY(f().list()->selectionModel()->selectedIndexes().isEmpty());

    f().click(button);

    // The -1 stands for no selected line. Both commands go by the selection, so without one they
    // have no record to write to.
    QCOMPARE(f().prompts.errors, QStringList {errorText(ListIndexError(-1))});
    QCOMPARE(f().prompts.confirmations.size(), confirmations);
    QCOMPARE(f().archiveBytes(), saved);
}

// The 1,000,000th pair is saved; the next one is refused with the message, nothing is written and
// the typed pair stays in the boxes for MODIFICA. (A sparse file holds the 999,999 records.)
void TestMainUCommands::saveIntoAFullArchiveKeepsThePair()
{
    QFile file(f().folder.filePath(kArchiveName));
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 fullSize = qint64(AddressArchive::kMaxRecords) * AddressRecord::kSize;
    // One record short of the limit, so exactly one more save fits.
    QVERIFY(file.resize(fullSize - AddressRecord::kSize));
    typePair(QStringLiteral("Ultimo"));
    f().click(QStringLiteral("SalvaBtn"));
    QCOMPARE(f().prompts.total(), 0);
    QCOMPARE(file.size(), fullSize);
    // The last record starts one record size before the end. Read on its own it has index 0 for
    // fieldBytes(), while its number, 999999, is its position in the whole file.
    QVERIFY(file.seek(fullSize - AddressRecord::kSize));
    const QByteArray last = file.read(AddressRecord::kSize);
    QCOMPARE(fieldBytes(last, 0, Field::RecordNumber), QByteArray("999999"));
    QCOMPARE(fieldBytes(last, 0, Field::INTEST1), QByteArray("Ultimo"));

    typePair(QStringLiteral("Di troppo"));
    const AddressFields typed = f().boxes();
    f().click(QStringLiteral("SalvaBtn"));
    const QString full = errorText(
        ArchiveError(ArchiveError::ArchiveFull, ArchiveError::Operation::Write, QString()));
    QCOMPARE(f().prompts.errors, QStringList {full});
    QCOMPARE(file.size(), fullSize);
    QVERIFY(file.seek(fullSize - AddressRecord::kSize));
    // The size alone would not show a refused pair written over the last record, so its bytes are
    // compared too.
    QCOMPARE(file.read(AddressRecord::kSize), last);
    QCOMPARE(f().boxes(), typed);
}

void TestMainUCommands::showSkipsDeletedRecords_data()
{
    QTest::addColumn<QString>("marks"); // one character per record: '*' deleted, '-' live
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty archive") << "" << QStringList();
    QTest::newRow("all deleted") << "***" << QStringList();
    QTest::newRow("middle deleted") << "-*-" << QStringList {"0", "2"};
    QTest::newRow("all live") << "--" << QStringList {"0", "1"};
}

void TestMainUCommands::showSkipsDeletedRecords()
{
    QFETCH(QString, marks);
    QFETCH(QStringList, shown);
    for (int i = 0; i < marks.size(); ++i)
        appendRaw(QString::number(i), QStringLiteral("N%1").arg(i), marks[i] == QLatin1Char('*'));
    // Fills the list by coming back from another window of the program and not by MOSTRA; deleted
    // records have to be left out on this way too.
    returnFromProgramWindow(f().window.get());
    QStringList identifiers;
    // The text before the first blank is the record's number. For "-*-" the rows 0 and 1 show 0
    // and 2: a gap does not change the numbers after it.
    for (int row = 0; row < f().listRows(); ++row)
        identifiers << f().listLine(row).section(QLatin1Char(' '), 0, 0);
    QCOMPARE(identifiers, shown);
    QVERIFY(f().list()->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(f().prompts.errors, QStringList());
}

void TestMainUCommands::listReachesFarRight()
{
    appendRaw("0", "Gialli");
    f().click(QStringLiteral("MostraBtn"));
    ArchiveListView *list = f().list();
    QCOMPARE(list->sizeHintForRow(0), 13);
    QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0); // the view lays out on its next turn
    // The scroll bar's maximum is the part that does not fit in the view, so together with the
    // viewport's width it gives the width of the contents: 3000 pixels or more, even with one
    // short line.
    QVERIFY(list->horizontalScrollBar()->maximum() + list->viewport()->width() >= 3000);
}

void TestMainUCommands::pickByMouseAndKeyboard()
{
    appendRaw("0", "Primo");
    appendRaw("1", "Secondo");
    QVERIFY(!f().control("ModificaBtn")->isVisible());
    showAndPick(0);
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("Primo"));
    QCOMPARE(f().box(Field::CAP)->text(), QStringLiteral("10100"));
    QVERIFY(f().control("ModificaBtn")->isVisible());
    QVERIFY(f().control("Cancellabtn")->isVisible());
    // Moving to a line by key loads its record just as a click does; no further key is needed.
    QTest::keyClick(f().list(), Qt::Key_Down);
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("Secondo"));
    // A refill selects nothing, and the buttons stay visible.
    f().click(QStringLiteral("MostraBtn"));
    QVERIFY(f().control("ModificaBtn")->isVisible());
    QCOMPARE(f().prompts.total(), 0);
}

void TestMainUCommands::typingInTheListPicksTheLineThatStartsSo()
{
    appendRaw("0", "Primo");
    appendRaw("1", "Secondo", true);
    appendRaw("2", "Terzo");
    f().click(QStringLiteral("MostraBtn"));
    ArchiveListView *list = f().list();
    list->setFocus();
    // The digit is matched with the start of the lines, so it finds "2 Terzo" on row 1. Were it
    // taken for a row, it would find nothing, as the list has rows 0 and 1.
    QTest::keyClick(list, Qt::Key_2);
    QCOMPARE(list->currentIndex().row(), 1); // the deleted record has no line
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("Terzo"));
    QCOMPARE(f().prompts.total(), 0);
}

void TestMainUCommands::pickAgainRestoresTheBoxes()
{
    appendRaw("0", "Originale");
    showAndPick(0);
    // Typed after the pick, so picking again would throw this text away. That is why a question
    // comes first.
    QTest::keyClicks(f().box(Field::INTEST1), QStringLiteral(" cambiato"));
    f().clickListRow(0); // the line is selected already; OK to the question of the typed text
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("Originale"));
    QCOMPARE(f().prompts.confirmations.size(), 1);
    // The one prompt is the question itself, so no error came with it.
    QCOMPARE(f().prompts.total(), 1);
}

void TestMainUCommands::pickSeesRecordDeletedInTheFile()
{
    appendRaw("0", "Cancellato");
    f().click(QStringLiteral("MostraBtn"));
    markDeletedRaw(0);
    // The line is still in the list although the file now marks its record as deleted. The pick
    // reads the record whatever its mark, and fills the boxes.
    f().clickListRow(0);
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("Cancellato"));
}

void TestMainUCommands::offsetTextsShowTheirStart_data()
{
    QTest::addColumn<QString>("boxName");
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// On a first run the narrow offset boxes show the start of "default value", not its tail.
void TestMainUCommands::offsetTextsShowTheirStart()
{
    QFETCH(QString, boxName);
    const auto *box = f().control<QLineEdit>(boxName);
    QCOMPARE(box->text(), QStringLiteral("default value"));
    // Makes sure that the text is really too wide for the box; if it fitted, its start would show
    // in any case.
    QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width());
    // A QLineEdit scrolls to keep its cursor in view, and setText() leaves the cursor at the end.
    // Position 0 is what brings the start of the text into sight.
    QCOMPARE(box->cursorPosition(), 0);
}

void TestMainUCommands::pickKeepsTheLastMatch()
{
    appendRaw("0", "Vecchio");
    appendRaw("0", "Nuovo", true); // a second copy wrote the same number; even deleted it wins
    appendRaw("2", "Altro");
    // The list shows "0 Vecchio" and "2 Altro". The pick looks for number 0 through the file and
    // keeps the last match, at position 1, so the boxes get a name that is not on the line
    // clicked.
    showAndPick(0);
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("Nuovo"));
}

void TestMainUCommands::modifyKeepsTheMark_data()
{
    QTest::addColumn<bool>("deletedMeanwhile");
    QTest::newRow("live record") << false;
    QTest::newRow("record deleted by another copy") << true;
}

void TestMainUCommands::modifyKeepsTheMark()
{
    QFETCH(bool, deletedMeanwhile);
    appendRaw("0", "Prima");
    appendRaw("1", "Seconda");
    showAndPick(1);
    // Marked after the pick, when the window has already read the record as live. If MODIFICA
    // wrote the mark as it was then, it would bring a deleted record back.
    if (deletedMeanwhile)
        markDeletedRaw(1);
    f().box(Field::INTEST1)->clear();
    QTest::keyClicks(f().box(Field::INTEST1), QStringLiteral("Cambiata"));
    const QByteArray before = f().archiveBytes();
    f().click(QStringLiteral("ModificaBtn"));
    const QByteArray after = f().archiveBytes();
    QCOMPARE(fieldBytes(after, 1, Field::INTEST1), QByteArray("Cambiata"));
    QCOMPARE(fieldBytes(after, 1, Field::DeletedMark), deletedMeanwhile ? "*" : " ");
    QCOMPARE(fieldBytes(after, 1, Field::RecordNumber), QByteArray("1"));
    // Record 0 must not change by a byte; a write at the wrong position would show here.
    QCOMPARE(after.left(AddressRecord::kSize), before.left(AddressRecord::kSize));
    QCOMPARE(f().boxes(), AddressFields());
    QCOMPARE(f().listRows(), 0);
    QCOMPARE(f().prompts.total(), 0);
}

void TestMainUCommands::deleteAskedAndConfirmed()
{
    appendRaw("0", "Via");
    showAndPick(0);
    f().click(QStringLiteral("Cancellabtn"));
    QCOMPARE(f().prompts.confirmations,
             QStringList {QStringLiteral("Vuoi cancellare il record selsezionato ?")});
    const QByteArray after = f().archiveBytes();
    // Deleting sets the mark and leaves the record and its name in place, so the records after it
    // keep their positions and their numbers still fit.
    QCOMPARE(fieldBytes(after, 0, Field::DeletedMark), QByteArray("*"));
    QCOMPARE(fieldBytes(after, 0, Field::INTEST1), QByteArray("Via"));
    QCOMPARE(f().boxes(), AddressFields());
    QCOMPARE(f().listRows(), 0);
    f().click(QStringLiteral("MostraBtn"));
    QCOMPARE(f().listRows(), 0);
}

void TestMainUCommands::refillShowsTheLinesAsTheFileHoldsThem_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("shown"); // each line's number and first name after MOSTRA
    QTest::newRow("after MODIFICA") << "ModificaBtn" << QStringList {"0 Cambiato", "1 Secondo"};
    QTest::newRow("after CANCELLA") << "Cancellabtn" << QStringList {"1 Secondo"};
}

// The lines the list showed before a command are not shown again by the refill after it: the
// changed address shows its new text, and a deleted one leaves no line in its place.
void TestMainUCommands::refillShowsTheLinesAsTheFileHoldsThem()
{
    QFETCH(QString, button);
    QFETCH(QStringList, shown);
    appendRaw("0", "Primo");
    appendRaw("1", "Secondo");
    f().click(QStringLiteral("MostraBtn"));
    f().list()->viewport()->grab(); // painted: the user has seen the lines
    f().clickListRow(0);
    f().box(Field::INTEST1)->setText(QStringLiteral("Cambiato"));
    f().click(button);
    // A command that was carried out empties the list, so MOSTRA has to build the lines anew.
    // Anything kept from the lines painted before would show up in the comparison below.
    QCOMPARE(f().listRows(), 0);

    f().click(QStringLiteral("MostraBtn"));

    QStringList lines;
    for (int row = 0; row < f().listRows(); ++row)
        lines << f().listLine(row).section(QLatin1Char(' '), 0, 1);
    QCOMPARE(lines, shown);
    // Errors alone are compared, because CANCELLA has also asked its question.
    QCOMPARE(f().prompts.errors, QStringList());
}

void TestMainUCommands::deleteAnsweredCancelChangesNothing()
{
    appendRaw("0", "Resta");
    showAndPick(0);
    const QByteArray before = f().archiveBytes();
    const AddressFields boxes = f().boxes();
    // Has to be set before the click, because the question is answered while the click is being
    // handled.
    f().prompts.confirmAnswer = false;
    f().click(QStringLiteral("Cancellabtn"));
    QCOMPARE(f().prompts.confirmations.size(), 1);
    QCOMPARE(f().archiveBytes(), before);
    QCOMPARE(f().boxes(), boxes);
    // The list keeps its line, whereas a deletion that was carried out would have emptied it.
    QCOMPARE(f().listRows(), 1);
    QCOMPARE(f().prompts.errors, QStringList());
}

void TestMainUCommands::noSelectionAfterRefill_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("confirmations");
    QTest::newRow("MODIFICA") << "ModificaBtn" << 0;
    QTest::newRow("CANCELLA asks first") << "Cancellabtn" << 1;
}

void TestMainUCommands::noSelectionAfterRefill()
{
    QFETCH(QString, button);
    QFETCH(int, confirmations);
    appendRaw("0", "Scelto");
    showAndPick(0);
    returnFromProgramWindow(f().window.get()); // as the print progress window hands it back
    QTest::keyClicks(f().box(Field::INTEST1), QStringLiteral("X"));
    const QByteArray before = f().archiveBytes();
    // The boxes still hold the picked pair and the typed X, but the refill has dropped the
    // selection. The command must refuse, however ready the boxes look.
    f().click(button);
    QCOMPARE(f().prompts.errors.size(), 1);
    QCOMPARE(f().prompts.errors.first(), errorText(ListIndexError(-1)));
    QCOMPARE(f().prompts.confirmations.size(), confirmations);
    QCOMPARE(f().archiveBytes(), before);
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("SceltoX"));
    // Picking the line again makes the command work.
    f().clickListRow(0);
    // The pick has loaded the record again, so the X is gone and the Y is typed after "Scelto".
    QTest::keyClicks(f().box(Field::INTEST1), QStringLiteral("Y"));
    f().click(button);
    // Still the one message of the refused attempt. The questions are not counted again, since a
    // pick over typed text asks one as well.
    QCOMPARE(f().prompts.errors.size(), 1);
    QVERIFY(f().archiveBytes() != before);
}

void TestMainUCommands::badIdentifier_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("notANumber"); // else a number that is the index of no record
    QTest::newRow("MODIFICA, not a number") << "x1"
                                            << "ModificaBtn" << true;
    // A number in C notation must not be read as 3, which would name a good record. In the rows
    // that do hold a number, 8 is the nearest miss: eight records have the positions 0 to 7.
    QTest::newRow("CANCELLA, hexadecimal") << "0x3"
                                           << "Cancellabtn" << true;
    QTest::newRow("MODIFICA, past the end") << "99"
                                            << "ModificaBtn" << false;
    QTest::newRow("CANCELLA, at the count") << "8"
                                            << "Cancellabtn" << false;
}

// The last of eight records carries a number that names no record. The message says so, and not
// to press MOSTRA: MOSTRA brought back the same line and, picked again, the same message.
void TestMainUCommands::badIdentifier()
{
    QFETCH(QString, number);
    QFETCH(QString, button);
    QFETCH(bool, notANumber);
    // Records 0 to 6 carry their own positions, so the strange one is the eighth and stands on row
    // 7.
    for (int index = 0; index < 7; ++index)
        appendRaw(QString::number(index), "Giusto");
    appendRaw(number, "Strano");
    showAndPick(7);
    // The pick finds the record even when its number is no number; it is the command after it that
    // needs a position and refuses.
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("Strano"));
    const QByteArray before = f().archiveBytes();
    f().click(button);
    const QString expected = notANumber
        ? errorText(ConversionError(ConversionError::Source::RecordIdentifier, number))
        : errorText(PickError(PickError::Kind::NumberNamesNoRecord, number));
    QCOMPARE(f().prompts.errors, QStringList {expected});
    QVERIFY(expected.contains(number));
    QVERIFY(!expected.contains(QStringLiteral("MOSTRA")));
    QCOMPARE(f().archiveBytes(), before);
    // A refused command leaves the list standing, so the user still sees the line the message
    // speaks of.
    QCOMPARE(f().listRows(), 8);
    // The window goes on working.
    f().click(QStringLiteral("SalvaBtn"));
    QCOMPARE(f().archiveBytes().size(), 9 * AddressRecord::kSize);
    QCOMPARE(f().prompts.errors.size(), 1);
}

void TestMainUCommands::sameNumberTwiceActsOnThePickedRecord_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("confirmations");
    QTest::newRow("MODIFICA") << "ModificaBtn" << 0;
    QTest::newRow("CANCELLA") << "Cancellabtn" << 1;
}

// Records 3 and 4 both carry the number 3. Picking the line "3 Terzo" loads the last of them,
// "Copia"; MODIFICA wrote its texts over record 3 and CANCELLA deleted record 3, never shown.
void TestMainUCommands::sameNumberTwiceActsOnThePickedRecord()
{
    QFETCH(QString, button);
    QFETCH(int, confirmations);
    for (const char *number : {"0", "1", "2"})
        appendRaw(QString::fromLatin1(number), "Altro");
    appendRaw("3", "Terzo");
    appendRaw("3", "Copia");
    // Row 3 is the line of the record at position 3, but the boxes are filled from position 4.
    showAndPick(3);
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("Copia"));
    f().box(Field::INTEST1)->setText(QStringLiteral("Copia cambiata"));
    const QByteArray before = f().archiveBytes();

    f().click(button);

    const QByteArray after = f().archiveBytes();
    QCOMPARE(f().prompts.errors, QStringList());
    QCOMPARE(f().prompts.confirmations.size(), confirmations);
    QCOMPARE(after.size(), before.size());
    // Positions 0 to 3, "Terzo" among them, must stay as they were, byte for byte.
    QCOMPARE(after.left(4 * AddressRecord::kSize), before.left(4 * AddressRecord::kSize));
    const bool modified = button == QStringLiteral("ModificaBtn");
    QCOMPARE(fieldBytes(after, 4, Field::RecordNumber), QByteArray("3"));
    QCOMPARE(fieldBytes(after, 4, Field::DeletedMark), modified ? " " : "*");
    // CANCELLA stores the mark and not what was typed after the pick, so the file still says
    // "Copia".
    QCOMPARE(fieldBytes(after, 4, Field::INTEST1), modified ? "Copia cambiata" : "Copia");
    QCOMPARE(f().listRows(), 0);
}

// Another program rewrote the picked record under another number after the pick: MODIFICA says so
// and writes nothing, as a write into a replaced archive is refused.
void TestMainUCommands::pickedRecordRenumberedMeanwhileIsRefused()
{
    appendRaw("0", "Primo");
    appendRaw("1", "Secondo");
    showAndPick(1);
    {
        // The inner block ends this second archive object before the window's command runs.
        AddressArchive other(kArchiveName);
        other.open();
        AddressRecord record;
        other.readAt(1, record);
        record.setText(Field::RecordNumber, QStringLiteral("5"));
        other.writeAt(1, record);
    }
    const QByteArray before = f().archiveBytes();
    QTest::keyClicks(f().box(Field::INTEST1), QStringLiteral(" cambiato"));

    f().click(QStringLiteral("ModificaBtn"));

    // The message gives the number picked, 1, and not the 5 that the file now holds. The typed
    // text stays in the box, so the user does not lose it.
    QCOMPARE(f().prompts.errors,
             QStringList {errorText(PickError(PickError::Kind::RecordChanged, "1"))});
    QCOMPARE(f().archiveBytes(), before);
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("Secondo cambiato"));
}

// A command that empties the boxes leaves them ready for the next pair: typed on at once, the
// name goes into INTEST1. Left on the button, the letters were lost and the first blank pressed
// the button again, saving an empty record.
void TestMainUCommands::nextPairIsTypedIntoTheFirstBox_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("SALVA") << "SalvaBtn";
    QTest::newRow("MODIFICA") << "ModificaBtn";
    QTest::newRow("CANCELLA") << "Cancellabtn";
}

void TestMainUCommands::nextPairIsTypedIntoTheFirstBox()
{
    QFETCH(QString, button);
    appendRaw("0", "Rossi");
    showAndPick(0);
    typePair(QStringLiteral("Rossi"));
    f().click(button);
    QCOMPARE(f().boxes(), AddressFields());
    const QByteArray after = f().archiveBytes();
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    // Sent to whichever widget has the focus and not straight to INTEST1, so the next check tells
    // where the command left it. The blank in the name is the key that would press a focused
    // button.
    QTest::keyClicks(focused, QStringLiteral("Luigi Verdi"));
    QCOMPARE(f().box(Field::INTEST1)->text(), QStringLiteral("Luigi Verdi"));
    // The bytes were taken after the command and before the typing, so equality proves that the
    // typing stored nothing.
    QCOMPARE(f().archiveBytes(), after);
    QCOMPARE(f().prompts.errors, QStringList());
}

QTEST_MAIN(TestMainUCommands)
#include "tst_mainucommands.moc"

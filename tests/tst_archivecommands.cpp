/*
 * Tests the commands on an address archive, a file of fixed-size records that each carry a deleted
 * mark, a number stored as text and the address fields. A record is known in two ways, by its
 * place in the file and by its stored number, and many tests make the two disagree.
 * findByIdentifier() picks a record by number, and modify() and markDeleted() then act on that
 * pick, so the tests call it first. Records come from save() or are written raw to build states
 * that the commands would not produce, and byte comparisons of the file show that a refused
 * command wrote nothing.
 */
#include "FileBytes.h"
#include "LiveRecords.h"
#include "WorkingFolder.h"
#include "archive/ArchiveCommands.h"
#include "common/Errors.h"

#include <QtTest>

#include <algorithm>
#include <memory>

#include <cstring>

namespace {

// The second name line is built from the first, so two pairs with different names differ in both,
// and a comparison of all fields tells them apart.
AddressFields pair(const QString &name, const QString &town = QStringLiteral("Torino"))
{
    AddressFields fields;
    fields[Field::INTEST1] = name;
    fields[Field::INTEST2] = QStringLiteral("c/o ") + name;
    fields[Field::VIADEST] = QStringLiteral("Via Po 3");
    fields[Field::CAPDEST] = QStringLiteral("10123");
    fields[Field::CITTADEST] = town;
    fields[Field::PROV] = QStringLiteral("TO");
    fields[Field::MITT1] = QStringLiteral("Ditta");
    fields[Field::MITT2] = QStringLiteral("Bianchi");
    fields[Field::VIA] = QStringLiteral("Corso Francia 9");
    fields[Field::CAP] = QStringLiteral("10138");
    fields[Field::LOCAL] = QStringLiteral("Torino");
    return fields;
}

// Writes raw records the way another copy of the program, or another program, would.
void appendRaw(AddressArchive &archive, const QString &number, const QString &name, bool deleted)
{
    // The number is taken as given and need not match the place, which is how the tests get
    // duplicate and misplaced numbers. Fields not set here keep what a new AddressRecord holds.
    AddressRecord record;
    record.setText(Field::DeletedMark, deleted ? QStringLiteral("*") : QStringLiteral(" "));
    record.setText(Field::RecordNumber, number);
    record.setText(Field::INTEST1, name);
    // Places run from 0, so count() is the first place past the end and the write makes the file
    // one record longer.
    archive.writeAt(archive.count(), record);
}

} // namespace

// The archive and the commands are made anew for each test row, so neither records nor a pick
// carry over from one row to the next.
class TestArchiveCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listLineHasItsSeparators_data();
    void listLineHasItsSeparators();
    void pickedIdentifier_data();
    void pickedIdentifier();
    void saveAppendsALiveRecord();
    void liveRecordsSkipDeletedRecords();
    void deletedRecordsKeepTheirPlaces();
    void findByIdentifier_data();
    void findByIdentifier();
    void largeArchiveReadInManyReads();
    void findLineStartingWith_data();
    void findLineStartingWith();
    void modifyKeepsMarkAndNumber_data();
    void modifyKeepsMarkAndNumber();
    void modifyAndDeleteActOnThePickedRecord_data();
    void modifyAndDeleteActOnThePickedRecord();
    void pickedRecordChangedIsRefused_data();
    void pickedRecordChangedIsRefused();
    void badIdentifiersRaise_data();
    void badIdentifiersRaise();

private:
    std::unique_ptr<WorkingFolder> m_dir;
    // Plain pointers, made in init() and deleted in cleanup(), which QtTest also calls after a
    // test that failed.
    AddressArchive *m_archive = nullptr;
    ArchiveCommands *m_commands = nullptr;
};

void TestArchiveCommands::init()
{
    // The folder has to come first, as the archive opens its file there.
    m_dir = std::make_unique<WorkingFolder>();
    m_archive = new AddressArchive;
    m_archive->open();
    m_commands = new ArchiveCommands(*m_archive);
}

void TestArchiveCommands::cleanup()
{
    // The reverse of init(): the commands go before the archive they were given, and the folder
    // goes last, once the archive has let go of its file.
    delete m_commands;
    delete m_archive;
    m_dir.reset();
}

void TestArchiveCommands::listLineHasItsSeparators_data()
{
    QTest::addColumn<AddressFields>("fields");
    QTest::addColumn<QString>("line");
    // 1 + 2 + 2 + 2 + 1 + 2 + 1 + 1 + 1 + 2 + 2 separating spaces
    QTest::newRow("every box empty") << AddressFields() << QStringLiteral("0") + QString(17, ' ');
    // The leading 0 is the record's number, not part of the pair: the line belongs to the first
    // record saved in an empty archive.
    QTest::newRow("full pair") << pair(QStringLiteral("Mario Rossi"))
                               << QStringLiteral(
                                      "0 Mario Rossi  c/o Mario Rossi  Via Po 3  10123 Torino  TO "
                                      "Ditta Bianchi Corso Francia 9  10138  Torino");
    // The name is stored with two blanks on either side. After the 0 come one separator and the
    // two leading blanks, then Anna and its two trailing blanks, then the 16 separators that
    // remain of the 17.
    AddressFields blanks;
    blanks[Field::INTEST1] = QStringLiteral("  Anna  ");
    QTest::newRow("stored blanks are kept")
        << blanks << QStringLiteral("0   Anna  ") + QString(16, ' ');
}

void TestArchiveCommands::listLineHasItsSeparators()
{
    QFETCH(AddressFields, fields);
    QFETCH(QString, line);
    // save() returns the place of the new record, and listLine() takes a place and not a number.
    const qint64 index = m_commands->save(fields);
    QCOMPARE(m_commands->listLine(index), line);
}

// The identifier is the text before the first space. A line without a space gives an empty
// identifier, even when the line is nothing but a number.
void TestArchiveCommands::pickedIdentifier_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("number then space") << "42 Mario"
                                       << "42";
    QTest::newRow("empty number") << " Mario"
                                  << "";
    QTest::newRow("no space at all") << "42"
                                     << "";
    QTest::newRow("first space only") << "7 a b c"
                                      << "7";
}

void TestArchiveCommands::pickedIdentifier()
{
    QFETCH(QString, line);
    QFETCH(QString, identifier);
    QCOMPARE(ArchiveCommands::pickedIdentifier(line), identifier);
}

void TestArchiveCommands::saveAppendsALiveRecord()
{
    m_commands->save(pair(QStringLiteral("Uno")));
    // The first record took place 0, so the second returns 1, and the same 1 is stored as the text
    // of its number.
    QCOMPARE(m_commands->save(pair(QStringLiteral("Due"))), qint64(1));
    AddressRecord record;
    m_archive->readAt(1, record);
    QCOMPARE(record.text(Field::DeletedMark), QStringLiteral(" "));
    QCOMPARE(record.text(Field::RecordNumber), QStringLiteral("1"));
    QCOMPARE(record.addressFields(), pair(QStringLiteral("Due")));
}

void TestArchiveCommands::liveRecordsSkipDeletedRecords()
{
    appendRaw(*m_archive, QStringLiteral("0"), QStringLiteral("a"), false);
    appendRaw(*m_archive, QStringLiteral("1"), QStringLiteral("b"), true);
    appendRaw(*m_archive, QStringLiteral("2"), QStringLiteral("c"), false);
    appendRaw(*m_archive, QStringLiteral("3"), QStringLiteral("d"), true);
    // The list holds places in file order. The extra parentheses keep the comma inside the braces
    // from splitting the macro's arguments.
    QCOMPARE(liveRecordsOf(*m_commands), (RecordIndices {0, 2}));
    // Picks the record before deleting it, since markDeleted() acts on the record that was picked.
    QVERIFY(m_commands->findByIdentifier(QStringLiteral("0")));
    m_commands->markDeleted(QStringLiteral("0"));
    QVERIFY(m_commands->findByIdentifier(QStringLiteral("2")));
    m_commands->markDeleted(QStringLiteral("2"));
    QVERIFY(liveRecordsOf(*m_commands).empty());
}

void TestArchiveCommands::deletedRecordsKeepTheirPlaces()
{
    // Gives a, b and c the places 0, 1 and 2, with numbers to match.
    for (const char *name : {"a", "b", "c"})
        m_commands->save(pair(QString::fromLatin1(name)));
    QVERIFY(m_commands->findByIdentifier(QStringLiteral("2")));
    m_commands->markDeleted(QStringLiteral("2"));
    QVERIFY(m_commands->findByIdentifier(QStringLiteral("1")));
    m_commands->markDeleted(QStringLiteral("1"));
    // Deleting marks a record in place, so the file still has the size of three records.
    QCOMPARE(fileBytes().size(), 3 * AddressRecord::kSize);
    // The new record goes to place 3 and not into one of the deleted ones, so a number once given
    // is not handed out again.
    QCOMPARE(m_commands->save(pair(QStringLiteral("d"))), qint64(3));
    AddressRecord record;
    // Place, number and name still agree for all four records, from 0 with a to 3 with d, and the
    // deleted marks are on 1 and 2.
    for (qint64 index = 0; index < 4; ++index) {
        m_archive->readAt(index, record);
        QCOMPARE(record.text(Field::RecordNumber), QString::number(index));
        QCOMPARE(AddressRecord::isDeletedMark(record.data()), index == 1 || index == 2);
        QCOMPARE(record.text(Field::INTEST1), QString(QLatin1Char(char('a' + index))));
    }
}

void TestArchiveCommands::findByIdentifier_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("found"); // the first name line loaded; empty: no match
    // Records: 0 "5 first five", 1 "0 zero", 2 "5 last five, deleted"
    QTest::newRow("the last match, deleted records seen") << "5"
                                                          << "last five, deleted";
    QTest::newRow("a single match") << "0"
                                    << "zero";
    // Numbers are compared as text: 00 and 0 are equal in value but do not match.
    QTest::newRow("the same digits with a leading zero") << "00" << QString();
    QTest::newRow("no record of that number") << "9" << QString();
    // This letter has no Windows-1252 byte, so no record can contain it; the search answers that
    // there is no match instead of throwing.
    QTest::newRow("a character the file cannot hold") << QStringLiteral("Ł") << QString();
}

void TestArchiveCommands::findByIdentifier()
{
    QFETCH(QString, identifier);
    QFETCH(QString, found);
    appendRaw(*m_archive, QStringLiteral("5"), QStringLiteral("first five"), false);
    appendRaw(*m_archive, QStringLiteral("0"), QStringLiteral("zero"), false);
    appendRaw(*m_archive, QStringLiteral("5"), QStringLiteral("last five, deleted"), true);
    // An empty optional means no match. A match on a deleted record still returns its fields.
    const auto fields = m_commands->findByIdentifier(identifier);
    QCOMPARE(fields.has_value(), !found.isEmpty());
    if (fields)
        QCOMPARE((*fields)[Field::INTEST1], found);
}

void TestArchiveCommands::largeArchiveReadInManyReads()
{
    // Long enough for MOSTRA, picking and typing to read it in many reads: every third record
    // deleted, number 7 found early and late.
    constexpr qint64 kRecords = 150000;
    // 140000 leaves 2 when divided by 3, so this record is live, as is record 8; record 7 leaves 1
    // and is deleted.
    constexpr qint64 kLateSeven = 140000;
    QByteArray bytes;
    bytes.reserve(kRecords * AddressRecord::kSize);
    RecordIndices live;
    AddressRecord record;
    for (qint64 i = 0; i < kRecords; ++i) {
        const bool deleted = i % 3 == 1;
        const bool seven = i == 7 || i == 8 || i == kLateSeven; // record 7 is deleted
        record.setText(Field::DeletedMark, deleted ? QStringLiteral("*") : QStringLiteral(" "));
        // The other numbers start at 1000000 and have seven digits beginning with 1, so no line
        // but those of the three sevens can start with "7 ".
        record.setText(Field::RecordNumber,
                       seven ? QStringLiteral("7") : QString::number(i + 1000000));
        record.setText(Field::INTEST1, QStringLiteral("n. %1").arg(i));
        bytes.append(record.data(), AddressRecord::kSize);
        if (!deleted)
            live.push_back(i);
    }
    // Writes the records in one go, straight into the archive's file, which takes far less time
    // than 150000 saves.
    QFile file(m_archive->absolutePath());
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    QCOMPARE(liveRecordsOf(*m_commands), live);
    // Typing from the row of record from on: the record of the row found.
    const auto typed = [&](qint64 from, bool wrap) {
        // Finds the first row whose record is at or after from. This relies on live being in
        // ascending order, which the loop above ensures by adding records as it goes.
        const qint64 fromRow = std::lower_bound(live.begin(), live.end(), from) - live.begin();
        const auto row = m_commands->findLineStartingWith(QStringLiteral("7 N. "), live, fromRow,
                                                          wrap, Qt::CaseInsensitive);
        // The search returns a row, which is turned back into the record's place so that the
        // expected values below can be read as records.
        return row ? qint64(live[std::size_t(*row)]) : qint64(-1);
    };
    // From the start the deleted record 7 is passed over and 8 is found. From 9 on it is the late
    // one, and past that one the search comes back to 8 when it may wrap, or finds nothing.
    QCOMPARE(typed(0, false), qint64(8));
    QCOMPARE(typed(9, false), kLateSeven);
    QCOMPARE(typed(kLateSeven + 1, true), qint64(8));
    QCOMPARE(typed(kLateSeven + 1, false), qint64(-1));
    // Picking takes the last record with the number, where typing took the next one in the list.
    const auto found = m_commands->findByIdentifier(QStringLiteral("7"));
    QVERIFY(found.has_value());
    QCOMPARE((*found)[Field::INTEST1], QStringLiteral("n. %1").arg(kLateSeven));
}

// Rows are positions in the list of live records, so from record 2 on they lag one behind the
// places, because record 1 is deleted. The search tries a row's whole line, the number included,
// from the given row on.
void TestArchiveCommands::findLineStartingWith_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("from"); // a row
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<qint64>("expected"); // a row; -1: none

    // Records: 0 "10 Nicolò", 1 "11 Anna" (deleted), 2 "12 niccolò", 3 "20 Bruno", 4 "12 Zeta",
    // 5 "30 Mario<tab>Rossi", written by another program; rows 0 to 4 are records 0, 2, 3, 4, 5
    QTest::newRow("a digit") << "1" << qint64(0) << true << false << qint64(0);
    QTest::newRow("from a later row") << "1" << qint64(1) << true << false << qint64(1);
    QTest::newRow("a deleted record is no row") << "11" << qint64(0) << true << false << qint64(-1);
    QTest::newRow("into the first name, case ignored")
        << QStringLiteral("12 NICC") << qint64(0) << true << false << qint64(1);
    QTest::newRow("case kept") << QStringLiteral("12 NICC") << qint64(0) << true << true
                               << qint64(-1);
    QTest::newRow("accented letter")
        << QStringLiteral("10 nicolÒ") << qint64(0) << true << false << qint64(0);
    QTest::newRow("round from the start") << "10" << qint64(2) << true << false << qint64(0);
    QTest::newRow("not round") << "10" << qint64(2) << false << false << qint64(-1);
    // Starting at row 2 passes by the 12 at row 1 and reaches the other 12 at row 3.
    QTest::newRow("the same number twice: the next one")
        << "12" << qint64(2) << false << false << qint64(3);
    // Going round from row 3 runs through rows 4, 0 and 1 before it reaches row 2, the one with
    // 20, so the round must cover the whole list.
    QTest::newRow("round, the row it starts from is the last tried")
        << "20" << qint64(3) << true << false << qint64(2);
    QTest::newRow("from the last row, round") << "10" << qint64(4) << true << false << qint64(0);
    // The text runs through the first name, the two separating spaces and the start of the second
    // name line, so it must match the line as listed, not a single field.
    QTest::newRow("across separators")
        << QStringLiteral("20 Bruno  c/o B") << qint64(0) << true << false << qint64(2);
    QTest::newRow("longer than the line")
        << QString(500, QLatin1Char('2')) << qint64(0) << true << false << qint64(-1);
    QTest::newRow("a character the file cannot hold")
        << QStringLiteral("1Ω") << qint64(0) << true << false << qint64(-1);
    // An empty text is a prefix of any line, yet it must find nothing.
    QTest::newRow("no text") << QString() << qint64(0) << true << false << qint64(-1);
    // The list shows a stored tab as a blank: typing that blank finds the line.
    QTest::newRow("a blank where a tab is stored")
        << QStringLiteral("30 Mario R") << qint64(0) << true << false << qint64(4);
    QTest::newRow("a blank where a tab is stored, case kept")
        << QStringLiteral("30 Mario R") << qint64(0) << true << true << qint64(4);
}

void TestArchiveCommands::findLineStartingWith()
{
    QFETCH(QString, text);
    QFETCH(qint64, from);
    QFETCH(bool, wrap);
    QFETCH(bool, caseSensitive);
    QFETCH(qint64, expected);
    appendRaw(*m_archive, QStringLiteral("10"), QStringLiteral("Nicolò"), false);
    appendRaw(*m_archive, QStringLiteral("11"), QStringLiteral("Anna"), true);
    appendRaw(*m_archive, QStringLiteral("12"), QStringLiteral("niccolò"), false);
    appendRaw(*m_archive, QStringLiteral("20"), QStringLiteral("Bruno"), false);
    // appendRaw() leaves the second name line unset, so this record is read, completed and written
    // back to its place for the row that searches across the separators.
    AddressRecord bruno;
    m_archive->readAt(3, bruno);
    bruno.setText(Field::INTEST2, QStringLiteral("c/o Bianchi"));
    m_archive->writeAt(3, bruno);
    appendRaw(*m_archive, QStringLiteral("12"), QStringLiteral("Zeta"), false);
    appendRaw(*m_archive, QStringLiteral("30"), QStringLiteral("Mario\tRossi"), false);
    // The search is handed this list and does not make its own, so what it can find is settled at
    // this point.
    const RecordIndices rows = liveRecordsOf(*m_commands);
    // A record appended after the listing is not among the rows.
    appendRaw(*m_archive, QStringLiteral("13"), QStringLiteral("Nuovo"), false);

    const auto found = m_commands->findLineStartingWith(
        text, rows, from, wrap, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    QCOMPARE(found.value_or(-1), expected);
    QVERIFY(!m_commands->findLineStartingWith(QStringLiteral("13"), rows, 0, true,
                                              Qt::CaseInsensitive));
}

void TestArchiveCommands::modifyKeepsMarkAndNumber_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("live stays live") << false;
    QTest::newRow("deleted stays deleted") << true;
}

void TestArchiveCommands::modifyKeepsMarkAndNumber()
{
    QFETCH(bool, deleted);
    appendRaw(*m_archive, QStringLiteral("0"), QStringLiteral("old"), deleted);
    // modify() needs the pick, and it works on a deleted record as well, as findByIdentifier()
    // sees those too.
    QVERIFY(m_commands->findByIdentifier(QStringLiteral("0")));
    m_commands->modify(QStringLiteral("0"), pair(QStringLiteral("new")));
    AddressRecord record;
    m_archive->readAt(0, record);
    QCOMPARE(AddressRecord::isDeletedMark(record.data()), deleted);
    QCOMPARE(record.text(Field::RecordNumber), QStringLiteral("0"));
    // The fields are replaced as a whole, so nothing of the old record remains but its mark and
    // its number.
    QCOMPARE(record.addressFields(), pair(QStringLiteral("new")));
}

// An archive where two records carry the number 3, as a damaged one or one written by another
// program can: "3 d" at index 3 and "3 e" at index 4. Every other number is its index.
void appendTwoThrees(AddressArchive &archive)
{
    for (const char *number : {"0", "1", "2", "3", "3"}) {
        // Taken before the append, count() is the place the record will get, so the names run from
        // a at 0 to e at 4.
        const QString name(QLatin1Char(char('a' + archive.count())));
        appendRaw(archive, QString::fromLatin1(number), name, false);
    }
}

void TestArchiveCommands::modifyAndDeleteActOnThePickedRecord_data()
{
    QTest::addColumn<bool>("modify"); // else delete
    QTest::newRow("MODIFICA") << true;
    QTest::newRow("CANCELLA") << false;
}

// The pick loads the last record that carries the number; MODIFICA and CANCELLA act on that one,
// not on the record at the index the number names, which the user never saw.
void TestArchiveCommands::modifyAndDeleteActOnThePickedRecord()
{
    QFETCH(bool, modify);
    appendTwoThrees(*m_archive);
    const QByteArray before = fileBytes();
    const auto picked = m_commands->findByIdentifier(QStringLiteral("3"));
    QVERIFY(picked);
    // The last of the two records numbered 3 is loaded, which is e at place 4 and not d at place
    // 3.
    QCOMPARE((*picked)[Field::INTEST1], QStringLiteral("e"));

    if (modify)
        m_commands->modify(QStringLiteral("3"), pair(QStringLiteral("x")));
    else
        m_commands->markDeleted(QStringLiteral("3"));

    const QByteArray after = fileBytes();
    QCOMPARE(after.size(), before.size());
    // The first four records stay the same byte for byte, including the other 3 at place 3, which
    // a command going by the number alone would have hit.
    QCOMPARE(after.left(4 * AddressRecord::kSize), before.left(4 * AddressRecord::kSize));
    AddressRecord record;
    m_archive->readAt(4, record);
    QCOMPARE(record.text(Field::RecordNumber), QStringLiteral("3"));
    // Modifying leaves the record live under its new name; deleting sets the mark and leaves the
    // name as it was.
    QCOMPARE(AddressRecord::isDeletedMark(record.data()), !modify);
    QCOMPARE(record.text(Field::INTEST1), modify ? QStringLiteral("x") : QStringLiteral("e"));
}

void TestArchiveCommands::pickedRecordChangedIsRefused_data()
{
    QTest::addColumn<bool>("cutShort"); // else renumbered
    QTest::newRow("the picked record renumbered") << false;
    QTest::newRow("the file cut short before it") << true;
}

// Between the pick and the command, another program changed the file: the picked place no longer
// holds a record with the line's number, and nothing is written there or anywhere else.
void TestArchiveCommands::pickedRecordChangedIsRefused()
{
    QFETCH(bool, cutShort);
    appendTwoThrees(*m_archive);
    QVERIFY(m_commands->findByIdentifier(QStringLiteral("3")));
    QFile file(QStringLiteral("indir.salvi"));
    if (cutShort) {
        // Leaves places 0 to 3. The record at place 3 still carries the number 3, but it is not
        // the one picked and must not be used in its stead.
        QVERIFY(file.resize(4 * AddressRecord::kSize));
    } else {
        // Place 4 still exists but now carries the number 4, so the command has to compare the
        // stored number and not just the file's length.
        AddressRecord renumbered;
        m_archive->readAt(4, renumbered);
        renumbered.setText(Field::RecordNumber, QStringLiteral("4"));
        m_archive->writeAt(4, renumbered);
    }
    const QByteArray before = fileBytes();
    // Both commands run on the same pick. If the first had written anything, the comparison after
    // the loop would show it.
    for (const bool modify : {true, false}) {
        try {
            if (modify)
                m_commands->modify(QStringLiteral("3"), pair(QStringLiteral("x")));
            else
                m_commands->markDeleted(QStringLiteral("3"));
            QFAIL("the command wrote into a changed file");
        } catch (const PickError &error) {
            QCOMPARE(error.kind(), PickError::Kind::RecordChanged);
        }
    }
    QCOMPARE(fileBytes(), before);
}

void TestArchiveCommands::badIdentifiersRaise_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("refusal");
    // Marks the rows that expect a ConversionError; the others hold the kind of PickError as an
    // int, so that one column serves both.
    const int conversion = -1;
    const int namesNoRecord = int(PickError::Kind::NumberNamesNoRecord);
    const int changed = int(PickError::Kind::RecordChanged);
    QTest::newRow("not a number") << "abc" << conversion;
    QTest::newRow("empty") << "" << conversion;
    // Record 0 is there: read as hexadecimal, either would name it.
    QTest::newRow("hexadecimal after $") << "$0" << conversion;
    QTest::newRow("hexadecimal after 0x") << "0x0" << conversion;
    // Cut to 32 bits, 2^32 would name record 0.
    QTest::newRow("beyond 32 bits") << "4294967296" << conversion;
    // The archive has two records at places 0 and 1, so 2 is the first number past the end.
    QTest::newRow("at count") << "2" << namesNoRecord;
    QTest::newRow("far past count") << "999999" << namesNoRecord;
    QTest::newRow("negative") << "-1" << namesNoRecord;
    // Record 1 carries 7: no record carries 1, so none was picked.
    QTest::newRow("a place whose record carries another number") << "1" << changed;
}

void TestArchiveCommands::badIdentifiersRaise()
{
    QFETCH(QString, identifier);
    QFETCH(int, refusal);
    appendRaw(*m_archive, QStringLiteral("0"), QStringLiteral("a"), false);
    appendRaw(*m_archive, QStringLiteral("7"), QStringLiteral("b"), false);
    const QByteArray before = fileBytes();
    // No record carries any of these identifiers, so the commands below run without a pick and
    // must refuse by themselves.
    QVERIFY(!m_commands->findByIdentifier(identifier));
    for (const bool modify : {true, false}) {
        try {
            if (modify)
                m_commands->modify(identifier, AddressFields());
            else
                m_commands->markDeleted(identifier);
            QFAIL("the command wrote");
        } catch (const ConversionError &) {
            // Which exception arrives is checked as well: a row that expects a PickError fails
            // here, as its refusal is not -1.
            QCOMPARE(refusal, -1);
        } catch (const PickError &error) {
            QCOMPARE(int(error.kind()), refusal);
        }
    }
    QCOMPARE(fileBytes(), before);
}

QTEST_GUILESS_MAIN(TestArchiveCommands)
#include "tst_archivecommands.moc"

#include "WorkingFolder.h"
#include "archive/ArchiveCommands.h"
#include "common/Errors.h"

#include <QtTest>

#include <memory>

#include <cstring>

namespace {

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

QByteArray fileBytes()
{
    QFile file(QStringLiteral("indir.salvi"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes raw records the way another copy of the program, or another program, would.
void appendRaw(AddressArchive &archive, const QString &number, const QString &name, bool deleted)
{
    AddressRecord record;
    record.setText(Field::DeletedMark, deleted ? QStringLiteral("*") : QStringLiteral(" "));
    record.setText(Field::RecordNumber, number);
    record.setText(Field::INTEST1, name);
    archive.writeAt(archive.count(), record);
}

} // namespace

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
    void liveIndicesSkipDeletedRecords();
    void findKeepsTheLastMatchAndSeesDeletedRecords();
    void findWithoutMatchGivesNothing();
    void largeArchivePassesInParts();
    void modifyKeepsMarkAndNumber_data();
    void modifyKeepsMarkAndNumber();
    void modifyAndDeleteActOnlyWhenTheNumberMatches();
    void badIdentifiersRaise_data();
    void badIdentifiersRaise();

private:
    std::unique_ptr<WorkingFolder> m_dir;
    AddressArchive *m_archive = nullptr;
    ArchiveCommands *m_commands = nullptr;
};

void TestArchiveCommands::init()
{
    m_dir = std::make_unique<WorkingFolder>();
    m_archive = new AddressArchive;
    m_archive->open();
    m_commands = new ArchiveCommands(*m_archive);
}

void TestArchiveCommands::cleanup()
{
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
    QTest::newRow("full pair") << pair(QStringLiteral("Mario Rossi"))
                               << QStringLiteral(
                                      "0 Mario Rossi  c/o Mario Rossi  Via Po 3  10123 Torino  TO "
                                      "Ditta Bianchi Corso Francia 9  10138  Torino");
    AddressFields blanks;
    blanks[Field::INTEST1] = QStringLiteral("  Anna  ");
    QTest::newRow("stored blanks are kept")
        << blanks << QStringLiteral("0   Anna  ") + QString(16, ' ');
}

void TestArchiveCommands::listLineHasItsSeparators()
{
    QFETCH(AddressFields, fields);
    QFETCH(QString, line);
    const qint64 index = m_commands->save(fields);
    QCOMPARE(m_commands->listLine(index), line);
}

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
    QCOMPARE(m_commands->save(pair(QStringLiteral("Due"))), qint64(1));
    AddressRecord record;
    m_archive->readAt(1, record);
    QCOMPARE(record.text(Field::DeletedMark), QStringLiteral(" "));
    QCOMPARE(record.text(Field::RecordNumber), QStringLiteral("1"));
    QCOMPARE(record.addressFields(), pair(QStringLiteral("Due")));
}

void TestArchiveCommands::liveIndicesSkipDeletedRecords()
{
    appendRaw(*m_archive, QStringLiteral("0"), QStringLiteral("a"), false);
    appendRaw(*m_archive, QStringLiteral("1"), QStringLiteral("b"), true);
    appendRaw(*m_archive, QStringLiteral("2"), QStringLiteral("c"), false);
    appendRaw(*m_archive, QStringLiteral("3"), QStringLiteral("d"), true);
    QCOMPARE(m_commands->liveIndices(), (std::vector<qint64> {0, 2}));
    QVERIFY(m_commands->markDeleted(QStringLiteral("0")));
    QVERIFY(m_commands->markDeleted(QStringLiteral("2")));
    QVERIFY(m_commands->liveIndices().empty());
}

void TestArchiveCommands::findKeepsTheLastMatchAndSeesDeletedRecords()
{
    appendRaw(*m_archive, QStringLiteral("5"), QStringLiteral("first five"), false);
    appendRaw(*m_archive, QStringLiteral("1"), QStringLiteral("one"), false);
    appendRaw(*m_archive, QStringLiteral("5"), QStringLiteral("last five, deleted"), true);
    const auto found = m_commands->findByIdentifier(QStringLiteral("5"));
    QVERIFY(found.has_value());
    QCOMPARE((*found)[Field::INTEST1], QStringLiteral("last five, deleted"));
}

void TestArchiveCommands::findWithoutMatchGivesNothing()
{
    appendRaw(*m_archive, QStringLiteral("0"), QStringLiteral("a"), false);
    QVERIFY(!m_commands->findByIdentifier(QStringLiteral("00")).has_value());
    QVERIFY(!m_commands->findByIdentifier(QStringLiteral("9")).has_value());
    QVERIFY(!m_commands->findByIdentifier(QStringLiteral("Ł")).has_value());
}

void TestArchiveCommands::largeArchivePassesInParts()
{
    // Long enough for MOSTRA and picking to read it in several parts side by side, when the
    // machine has the cores: every third record deleted, number 7 found early and late.
    constexpr qint64 kRecords = 150000;
    constexpr qint64 kLateSeven = 140000;
    QByteArray bytes;
    bytes.reserve(kRecords * AddressRecord::kSize);
    std::vector<qint64> live;
    AddressRecord record;
    for (qint64 i = 0; i < kRecords; ++i) {
        const bool deleted = i % 3 == 1;
        const bool seven = i == 7 || i == kLateSeven;
        record.setText(Field::DeletedMark, deleted ? QStringLiteral("*") : QStringLiteral(" "));
        record.setText(Field::RecordNumber,
                       seven ? QStringLiteral("7") : QString::number(i + 1000000));
        record.setText(Field::INTEST1, QStringLiteral("n. %1").arg(i));
        bytes.append(record.data(), AddressRecord::kSize);
        if (!deleted)
            live.push_back(i);
    }
    QFile file(m_archive->absolutePath());
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    QCOMPARE(m_commands->liveIndices(), live);
    const LiveRecords rows = m_commands->liveRecords();
    QCOMPARE(rows.liveCount(), qint64(live.size()));
    QCOMPARE(rows.indexOfRow(rows.liveCount() - 1), live.back());
    const auto found = m_commands->findByIdentifier(QStringLiteral("7"));
    QVERIFY(found.has_value());
    QCOMPARE((*found)[Field::INTEST1], QStringLiteral("n. %1").arg(kLateSeven));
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
    QVERIFY(m_commands->modify(QStringLiteral("0"), pair(QStringLiteral("new"))));
    AddressRecord record;
    m_archive->readAt(0, record);
    QCOMPARE(record.isDeleted(), deleted);
    QCOMPARE(record.text(Field::RecordNumber), QStringLiteral("0"));
    QCOMPARE(record.addressFields(), pair(QStringLiteral("new")));
}

void TestArchiveCommands::modifyAndDeleteActOnlyWhenTheNumberMatches()
{
    // Record 1 carries the number 7, as in a file put together by hand.
    appendRaw(*m_archive, QStringLiteral("0"), QStringLiteral("a"), false);
    appendRaw(*m_archive, QStringLiteral("7"), QStringLiteral("b"), false);
    const QByteArray before = fileBytes();
    QVERIFY(!m_commands->modify(QStringLiteral("1"), pair(QStringLiteral("x"))));
    QVERIFY(!m_commands->markDeleted(QStringLiteral("1")));
    QCOMPARE(fileBytes(), before);
}

void TestArchiveCommands::badIdentifiersRaise_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("conversion");
    QTest::newRow("not a number") << "abc" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("at count") << "1" << false;
    QTest::newRow("far past count") << "999999" << false;
}

void TestArchiveCommands::badIdentifiersRaise()
{
    QFETCH(QString, identifier);
    QFETCH(bool, conversion);
    appendRaw(*m_archive, QStringLiteral("0"), QStringLiteral("a"), false);
    const QByteArray before = fileBytes();
    if (conversion) {
        QVERIFY_THROWS_EXCEPTION(ConversionError, m_commands->modify(identifier, AddressFields()));
        QVERIFY_THROWS_EXCEPTION(ConversionError, m_commands->markDeleted(identifier));
    } else {
        QVERIFY_THROWS_EXCEPTION(ArchiveError, m_commands->modify(identifier, AddressFields()));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, m_commands->markDeleted(identifier));
    }
    QCOMPARE(fileBytes(), before);
}

QTEST_GUILESS_MAIN(TestArchiveCommands)
#include "tst_archivecommands.moc"

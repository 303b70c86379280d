// The search box's pass, done a slice at a time and refined as letters are typed, against a whole
// pass over the same file: whatever the texts typed, added or taken back, and wherever a pass
// was left half done, the lines found are the same.
#include "WorkingFolder.h"
#include "archive/ArchiveCommands.h"
#include "archive/ListLine.h"
#include "archive/ListSearch.h"

#include <QtTest>

#include <chrono>
#include <cstring>

namespace {

using namespace std::chrono_literals;

// Names that hold one another, ignoring case and accents, between enough other records that a
// pass takes several reads; one of them deleted, one with a tab where the list shows a blank.
struct SearchArchive
{
    static constexpr int kRecords = 20000;

    WorkingFolder folder;
    AddressArchive archive;
    ArchiveCommands commands {archive};

    SearchArchive()
    {
        archive.open();
        const QStringList names = {
            QStringLiteral("Mario Rossi"),      QStringLiteral("ROSSINI Gioachino"),
            QStringLiteral("Rosà Bassano"),     QStringLiteral("Rossella Città"),
            QStringLiteral("Giovanni Rosso"),   QStringLiteral("Ros\tsi con tab"),
            QStringLiteral("Rossi cancellato"), QStringLiteral("PELLEGRINÌ Città"),
            QStringLiteral("Pellegrini Cittá"), QStringLiteral("CITTA Nova"),
        };
        AddressRecord record;
        {
            AddressArchive::BulkAppend append(archive);
            for (int i = 0; i < kRecords; ++i) {
                AddressFields fields;
                fields[Field::INTEST1] = i % 1000 < names.size()
                    ? names[i % 1000]
                    : QStringLiteral("Bianchi %1").arg(i);
                fields[Field::CITTADEST] = i % 3 ? QStringLiteral("Roma") : QStringLiteral("Forlì");
                record.setText(Field::DeletedMark, QStringLiteral(" "));
                record.setAddressFields(fields);
                append.add(record);
            }
            append.commit();
        }
        for (qint64 i = 6; i < kRecords; i += 1000)
            archive.markDeleted(i, record);
        appendWithStaleBytes();
    }

    // A record whose first name line holds "Ros" and, past its length, the bytes "si" an older,
    // longer text left there: "rossi" is not on its line.
    void appendWithStaleBytes()
    {
        AddressRecord record;
        record.setText(Field::DeletedMark, QStringLiteral(" "));
        AddressFields fields;
        fields[Field::INTEST1] = QStringLiteral("Rossi stale");
        record.setAddressFields(fields);
        QByteArray bytes(record.data(), AddressRecord::kSize);
        bytes[layoutOf(Field::INTEST1).offset] = 3;
        std::memcpy(record.data(), bytes.constData(), AddressRecord::kSize);
        archive.append(record);
    }

    // Runs the pass to its end one read at a time; false when it never ends (the test's archives
    // end in far fewer reads), so that a pass that fails to end fails the test instead of hanging.
    [[nodiscard]] static bool finish(ListSearch &search)
    {
        for (int read = 0; read < 100000; ++read) {
            if (search.advance(0ms))
                return true;
        }
        return false;
    }
};

// The same search done the slow way: each live record's line as the list shows it, and the text,
// with every character in lower case, without its accent, a control character as a blank.
QString foldedForReading(const QString &text)
{
    QString folded;
    for (const QChar character : text) {
        if (character.category() == QChar::Other_Control) {
            folded += QLatin1Char(' ');
            continue;
        }
        const QString base = QString(character).normalized(QString::NormalizationForm_D);
        folded += (base.isEmpty() ? character : base.front()).toLower();
    }
    return folded;
}

RecordIndices linesHolding(const AddressArchive &archive, const QString &text)
{
    const QString wanted = foldedForReading(text.normalized(QString::NormalizationForm_C));
    RecordIndices found;
    AddressRecord record;
    for (qint64 i = 0; i < archive.count(); ++i) {
        archive.readAt(i, record);
        if (!AddressRecord::isDeletedMark(record.data())
            && foldedForReading(ListLine::of(record)).contains(wanted))
            found.push_back(quint32(i));
    }
    return found;
}

// Records whose bytes put a text near where one record, or one field, ends and the next starts;
// the search looks at many records' bytes in one sweep, and must still see each line alone.
struct EdgeArchive
{
    static constexpr int kRecords = 200;

    WorkingFolder folder;
    AddressArchive archive;

    EdgeArchive()
    {
        archive.open();
        AddressArchive::BulkAppend append(archive);
        for (int i = 0; i < kRecords; ++i) {
            AddressRecord record = recordAt(i);
            append.add(record);
        }
        append.commit();
    }

    static AddressRecord recordAt(int i)
    {
        AddressFields fields;
        fields[Field::INTEST1] = QStringLiteral("Bianchi %1").arg(i);
        fields[Field::CITTADEST] = QStringLiteral("Roma");
        switch (i) {
        case 63: // the last field full, ending where the next record starts
        case 100:
            fields[Field::LOCAL] = QStringLiteral("Località Campagna Ponte Sul Pelleg");
            break;
        case 120: // a name in two fields: the list puts two blanks between them
            fields[Field::INTEST1] = QStringLiteral("Anna Pelle");
            fields[Field::INTEST2] = QStringLiteral("grini Ufficio");
            break;
        case 130: // the name in the last bytes of the record
            fields[Field::LOCAL] = QStringLiteral("Contrada Sotto il Monte Pellegrini");
            break;
        case 140: // deleted below
        case 170:
            fields[Field::INTEST1] = QStringLiteral("Pellegrini");
            break;
        case 150:
            fields[Field::INTEST1] = QStringLiteral("PELLEGRÌNI Anna");
            break;
        case 160: // the name's rarest letter first stands alone
            fields[Field::INTEST1] = QStringLiteral("Gino Pellegrini");
            break;
        default:
            break;
        }
        AddressRecord record;
        record.setText(Field::DeletedMark, i == 140 ? QStringLiteral("*") : QStringLiteral(" "));
        record.setAddressFields(fields);
        // A damaged record after a full last field: its first bytes, the mark's length and the
        // number's, read on from the record before it, but no line holds them.
        if (i == 64 || i == 101)
            std::memcpy(record.data(), "rini", 4);
        return record;
    }
};

} // namespace

class TestListSearch : public QObject
{
    Q_OBJECT

private slots:
    void typingGivesTheWholePass_data();
    void typingGivesTheWholePass();
    void recordsSavedBetweenKeysAreFound();
    void aRecordRewrittenIsLookedAtAfterForget();
    void textsNearTheEdgesOfRecordsAndFields_data();
    void textsNearTheEdgesOfRecordsAndFields();
};

void TestListSearch::typingGivesTheWholePass_data()
{
    QTest::addColumn<QStringList>("texts");
    // The reads each pass gets before the next text comes, taken in turn; 0: to its end.
    QTest::addColumn<QList<int>>("readsBetween");

    const QStringList extending = {"r", "ro", "ros", "ross", "rossi", "rossin", "rossini"};
    const QStringList shortening = {"rossini", "rossin", "rossi", "ross", "ros", "ro", "r"};
    const QStringList mixed
        = {"ross", "rossa", "ross",   "rossi", "ROSSI", "ssi",  "citta", "città",
           "citx", "cit",   "ros si", "forli", "xyz",   "xyzw", "xy"};
    QTest::newRow("letters typed, each pass to its end") << extending << QList<int> {0};
    QTest::newRow("letters typed faster than a pass") << extending << QList<int> {1};
    QTest::newRow("letters typed, a pass stopped among the lines found before")
        << extending << QList<int> {3, 1};
    QTest::newRow("letters taken back") << shortening << QList<int> {0};
    QTest::newRow("letters taken back faster than a pass") << shortening << QList<int> {1};
    QTest::newRow("changed here and there") << mixed << QList<int> {0};
    QTest::newRow("changed here and there faster than a pass") << mixed << QList<int> {1};
    QTest::newRow("changed here and there, passes stopped midway") << mixed << QList<int> {3, 1, 2};
    QTest::newRow("a character no line holds, then more")
        << QStringList {"ro", "roΩ", "roΩs", "ros"} << QList<int> {1};
}

void TestListSearch::typingGivesTheWholePass()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, readsBetween);
    SearchArchive f;
    ListSearch search(f.archive);
    for (qsizetype key = 0; key < texts.size(); ++key) {
        const QString &text = texts[key];
        const int reads = readsBetween[key % readsBetween.size()];
        search.start(text);
        if (reads == 0) {
            QVERIFY(SearchArchive::finish(search));
            QCOMPARE(search.found(), linesHolding(f.archive, text));
        }
        for (int read = 0; read < reads; ++read)
            search.advance(0ms);
    }
    QVERIFY(SearchArchive::finish(search));
    // A pass that has ended stays ended: going on reads nothing more and finds the same.
    const RecordIndices found = search.found();
    QVERIFY(search.advance(0ms));
    QCOMPARE(search.found(), found);
    QCOMPARE(search.found(), linesHolding(f.archive, texts.last()));
    QCOMPARE(liveRecordsContaining(f.archive, texts.last()), search.found());
}

void TestListSearch::recordsSavedBetweenKeysAreFound()
{
    SearchArchive f;
    ListSearch search(f.archive);
    search.start(QStringLiteral("ross"));
    QVERIFY(SearchArchive::finish(search));
    AddressFields fields;
    fields[Field::INTEST1] = QStringLiteral("Anna Rossi");
    const qint64 saved = f.commands.save(fields);
    search.start(QStringLiteral("rossi"));
    QVERIFY(SearchArchive::finish(search));
    QCOMPARE(search.found().back(), quint32(saved));
    QCOMPARE(search.found(), liveRecordsContaining(f.archive, QStringLiteral("rossi")));
}

void TestListSearch::aRecordRewrittenIsLookedAtAfterForget()
{
    SearchArchive f;
    ListSearch search(f.archive);
    search.start(QStringLiteral("ross"));
    QVERIFY(SearchArchive::finish(search));
    // Record 20 ("Bianchi 20") now holds the name: MODIFICA wrote it.
    AddressRecord record;
    f.archive.readAt(20, record);
    AddressFields fields = record.addressFields();
    fields[Field::INTEST1] = QStringLiteral("Rossi modificato");
    record.setAddressFields(fields);
    f.archive.writeAt(20, record);
    search.forget();
    search.start(QStringLiteral("rossi"));
    QVERIFY(SearchArchive::finish(search));
    QVERIFY(std::binary_search(search.found().begin(), search.found().end(), quint32(20)));
    QCOMPARE(search.found(), liveRecordsContaining(f.archive, QStringLiteral("rossi")));
}

void TestListSearch::textsNearTheEdgesOfRecordsAndFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<quint32>>("lines");
    QTest::newRow("a name not split by a record's end, with accents and deleted")
        << QStringLiteral("pellegrini") << QList<quint32> {130, 150, 160, 170};
    QTest::newRow("a name across two fields, with the list's blanks")
        << QStringLiteral("pelle  grini") << QList<quint32> {120};
    QTest::newRow("a full last field's end")
        << QStringLiteral("pelleg") << QList<quint32> {63, 100, 130, 150, 160, 170};
    QTest::newRow("bytes at a record's start that no line shows")
        << QStringLiteral("rini") << QList<quint32> {120, 130, 150, 160, 170};
}

void TestListSearch::textsNearTheEdgesOfRecordsAndFields()
{
    QFETCH(QString, text);
    QFETCH(QList<quint32>, lines);
    EdgeArchive f;
    const RecordIndices wanted(lines.begin(), lines.end());
    QCOMPARE(linesHolding(f.archive, text), wanted);
    QCOMPARE(liveRecordsContaining(f.archive, text), wanted);
    ListSearch search(f.archive);
    search.start(text);
    QVERIFY(SearchArchive::finish(search));
    QCOMPARE(search.found(), wanted);
}

QTEST_GUILESS_MAIN(TestListSearch)
#include "tst_listsearch.moc"

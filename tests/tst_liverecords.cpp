/*
 * Checks LiveRecords against plain lists of the record indices it should hold. Each test gives the
 * offsets of live records, bitsOf packs them into 64-bit words, and append takes the words with a
 * first index and a count. The results are then read both ways, from row to record index and back.
 * Small tables cover the edges of words and parts, a long pseudo-random run covers volume, and the
 * last two tests cover the exceptions.
 */
#include "archive/LiveRecords.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

using Indices = std::vector<qint64>;

// The bits of count records from a list of the live ones among them (offsets from 0).
std::vector<quint64> bitsOf(qint64 count, const Indices &live)
{
    // Rounds up to whole words: 100 records take 2 words, and 0 records take none. Offsets in live
    // must be below count, as nothing checks them here.
    std::vector<quint64> bits(std::size_t((count + 63) / 64), 0);
    // Record 99 becomes bit 35 of word 1. The 1 is widened to 64 bits first, since an int cannot
    // be shifted that far.
    for (const qint64 k : live)
        bits[std::size_t(k / 64)] |= quint64(1) << (k % 64);
    return bits;
}

// One append: count records from first, the live ones given by their offsets.
struct Part
{
    // Index in the whole list, while live counts from the part's start: first 600 with live {1}
    // means record 601.
    qint64 first;
    qint64 count;
    Indices live;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Part>)

class TestLiveRecords : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheLiveRecords_data();
    void rowsFollowTheLiveRecords();
    void aMillionRecordsAgainstAPlainList();
    void outOfOrderIsRefused();
    void rowOutsideTheListIsRefused();
};

void TestLiveRecords::rowsFollowTheLiveRecords_data()
{
    QTest::addColumn<std::vector<Part>>("parts");
    QTest::addColumn<Indices>("expected");

    QTest::newRow("nothing") << std::vector<Part> {} << Indices {};
    QTest::newRow("none live") << std::vector<Part> {{0, 200, {}}} << Indices {};
    QTest::newRow("one part") << std::vector<Part> {{0, 10, {0, 3, 9}}} << Indices {0, 3, 9};
    QTest::newRow("parts on word boundaries")
        << std::vector<Part> {{0, 64, {63}}, {64, 4096, {0, 4095}}, {4160, 5, {4}}}
        << Indices {63, 64, 4159, 4164};
    QTest::newRow("a part that ends a block")
        << std::vector<Part> {{0, 512, {5}}, {512, 600, {0, 599}}} << Indices {5, 512, 1111};
    // The second part starts at bit 36 of word 1, so its words do not line up with the list's: its
    // offset 63 is record 163, bit 35 of word 2.
    QTest::newRow("a part between words, as records appended during a pass")
        << std::vector<Part> {{0, 100, {99}}, {100, 70, {0, 1, 63, 64, 69}}}
        << Indices {99, 100, 101, 163, 164, 169};
    QTest::newRow("records skipped between parts are not live")
        << std::vector<Part> {{0, 3, {2}}, {600, 2, {1}}} << Indices {2, 601};
    QTest::newRow("an empty part")
        << std::vector<Part> {{0, 5, {1}}, {5, 0, {}}, {5, 1, {0}}} << Indices {1, 5};
}

void TestLiveRecords::rowsFollowTheLiveRecords()
{
    QFETCH(std::vector<Part>, parts);
    QFETCH(Indices, expected);
    LiveRecords live;
    for (const Part &part : parts)
        live.append(part.first, bitsOf(part.count, part.live), part.count);
    QCOMPARE(live.indices(), expected);
    QCOMPARE(live.liveCount(), qint64(expected.size()));
    for (std::size_t row = 0; row < expected.size(); ++row) {
        QCOMPARE(live.indexOfRow(qint64(row)), expected[row]);
        QCOMPARE(live.rowOfIndex(expected[row]), qint64(row));
    }
    // The first and last lie just outside the list. A row that expects 1 to be live skips it
    // below.
    const qint64 notLive[] = {-1, 1, 4096, live.records()};
    for (const qint64 index : notLive) {
        if (std::find(expected.begin(), expected.end(), index) == expected.end())
            QVERIFY2(!live.contains(index), qPrintable(QString::number(index)));
    }
}

void TestLiveRecords::aMillionRecordsAgainstAPlainList()
{
    // Runs of live and deleted records of every length cross many words and blocks.
    constexpr qint64 kRecords = 1000000;
    // The fixed seed gives the same runs each time, so a failure can be repeated.
    QRandomGenerator random(1234);
    Indices expected;
    std::vector<quint64> bits(kRecords / 64 + 1, 0);
    for (qint64 i = 0; i < kRecords;) {
        const bool liveRun = random.bounded(2) == 1;
        const qint64 run = std::min<qint64>(random.bounded(1, 900), kRecords - i);
        for (qint64 k = i; k < i + run && liveRun; ++k) {
            expected.push_back(k);
            bits[std::size_t(k / 64)] |= quint64(1) << (k % 64);
        }
        i += run;
    }
    LiveRecords live;
    live.append(0, bits, kRecords);
    QCOMPARE(live.records(), kRecords);
    QCOMPARE(live.liveCount(), qint64(expected.size()));
    for (std::size_t row = 0; row < expected.size(); row += 97) {
        QCOMPARE(live.indexOfRow(qint64(row)), expected[row]);
        QCOMPARE(live.rowOfIndex(expected[row]), qint64(row));
    }
    // Steps of 97 can miss the last row, so it is checked by itself.
    QCOMPARE(live.indexOfRow(live.liveCount() - 1), expected.back());
    QCOMPARE(live.indices(), expected);
}

void TestLiveRecords::outOfOrderIsRefused()
{
    LiveRecords live;
    live.append(0, bitsOf(10, {1}), 10);
    // Ten records are in, so a part from 5 goes back. The comparison after it shows that the
    // refused append changed nothing.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, live.append(5, bitsOf(2, {0}), 2));
    QCOMPARE(live.indices(), Indices {1});
}

void TestLiveRecords::rowOutsideTheListIsRefused()
{
    LiveRecords live;
    live.append(0, bitsOf(3, {0, 2}), 3);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, live.indexOfRow(2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, live.indexOfRow(-1));
    // Record 1 exists but is deleted, so it has no row.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, live.rowOfIndex(1));
}

QTEST_GUILESS_MAIN(TestLiveRecords)
#include "tst_liverecords.moc"

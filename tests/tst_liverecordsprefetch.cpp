#include "FileTimes.h"
#include "WorkingFolder.h"
#include "archive/ArchiveCommands.h"
#include "archive/LiveRecordsPrefetch.h"

#include <QtTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kArchive = QStringLiteral("indir.salvi");

// What happens to the archive after it was read ahead, before the window takes the records.
enum class Change { None, Append, Overwrite, OverwriteTimePutBack, ReplaceByCopy };

// Three records, the middle one deleted.
void writeArchive(const QString &path)
{
    AddressArchive archive(path);
    archive.open();
    ArchiveCommands commands(archive);
    AddressFields fields;
    for (const char *name : {"Anna", "Bruno", "Carla"}) {
        fields[Field::INTEST1] = QString::fromLatin1(name);
        commands.save(fields);
    }
    AddressRecord buffer;
    archive.markDeleted(1, buffer);
}

timespec changedAt(const QString &path)
{
    struct stat info = {};
    ::stat(qPrintable(path), &info);
    return info.st_ctim;
}

bool operator<(const timespec &a, const timespec &b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Waits until a change made now gets a later time than the archive's last change: the file
// system's clock moves in ticks of a few milliseconds.
void waitForTheNextTick()
{
    const timespec last = changedAt(kArchive);
    const QString scratch = QStringLiteral("tick");
    QFile file(scratch);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 10000 && !(last < changedAt(scratch)); ++i) {
        file.write("x");
        file.flush();
        QThread::usleep(100);
    }
    QVERIFY(last < changedAt(scratch));
}

// Marks a record deleted in place and sets the time of writing back as it was, as a copy that
// keeps times (cp -p, a backup tool) does.
void overwriteWithTimePutBack()
{
    struct stat before = {};
    QCOMPARE(::stat(qPrintable(kArchive), &before), 0);
    waitForTheNextTick();
    {
        AddressArchive archive(kArchive);
        archive.open();
        AddressRecord buffer;
        archive.markDeleted(0, buffer);
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, qPrintable(kArchive), times, 0), 0);
}

void change(Change what)
{
    AddressArchive archive(kArchive);
    archive.open();
    ArchiveCommands commands(archive);
    switch (what) {
    case Change::None:
        break;
    case Change::Append:
        commands.save({});
        break;
    case Change::Overwrite: { // the same length: only the time of writing tells
        AddressRecord buffer;
        archive.markDeleted(0, buffer);
        break;
    }
    case Change::OverwriteTimePutBack:
        overwriteWithTimePutBack();
        break;
    case Change::ReplaceByCopy: { // the same length and time of writing: another file
        const QString copy = QStringLiteral("copia.salvi");
        QVERIFY(QFile::copy(kArchive, copy));
        setWrittenAt(copy, QFileInfo(kArchive).lastModified());
        QVERIFY(QFile::remove(kArchive));
        QVERIFY(QFile::rename(copy, kArchive));
        break;
    }
    }
}

std::optional<std::vector<qint64>> takeIndices(LiveRecordsPrefetch &prefetch)
{
    AddressArchive archive(kArchive);
    archive.open();
    const std::optional<LiveRecords> live = prefetch.take(archive);
    if (!live)
        return std::nullopt;
    return live->indices();
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestLiveRecordsPrefetch : public QObject
{
    Q_OBJECT

private slots:
    void handedOverOnlyWhileTheFileIsAsRead_data();
    void handedOverOnlyWhileTheFileIsAsRead();
    void notReadAhead_data();
    void notReadAhead();
    void aPipeInItsPlaceIsNotWaitedFor();
    void handedOverOnce();
};

void TestLiveRecordsPrefetch::handedOverOnlyWhileTheFileIsAsRead_data()
{
    QTest::addColumn<Change>("after");
    QTest::addColumn<bool>("handedOver");

    QTest::newRow("unchanged") << Change::None << true;
    QTest::newRow("a record appended") << Change::Append << false;
    QTest::newRow("a record marked deleted in place") << Change::Overwrite << false;
    QTest::newRow("rewritten in place, time of writing put back")
        << Change::OverwriteTimePutBack << false;
    QTest::newRow("replaced by a copy of the same time") << Change::ReplaceByCopy << false;
}

void TestLiveRecordsPrefetch::handedOverOnlyWhileTheFileIsAsRead()
{
    QFETCH(Change, after);
    QFETCH(bool, handedOver);

    WorkingFolder folder;
    writeArchive(kArchive);
    setWrittenAt(kArchive, anHourAgo());
    LiveRecordsPrefetch prefetch(kArchive);
    prefetch.wait();
    change(after);

    const std::optional<std::vector<qint64>> taken = takeIndices(prefetch);
    QCOMPARE(taken.has_value(), handedOver);
    if (handedOver)
        QCOMPARE(*taken, (std::vector<qint64> {0, 2}));
}

void TestLiveRecordsPrefetch::notReadAhead_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<bool>("quiet");

    QTest::newRow("no archive") << QByteArray() << true;
    QTest::newRow("empty archive") << QByteArray("") << true;
    QTest::newRow("less than a record") << QByteArray(347, ' ') << true;
    // A write in the same tick of the file system's clock could leave the time as it is.
    QTest::newRow("written a moment ago") << QByteArray(348, ' ') << false;
}

void TestLiveRecordsPrefetch::notReadAhead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, quiet);

    WorkingFolder folder;
    if (!bytes.isNull()) {
        QFile file(kArchive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        if (quiet)
            setWrittenAt(kArchive, anHourAgo());
    }
    LiveRecordsPrefetch prefetch(kArchive);
    prefetch.wait();
    QCOMPARE(QFileInfo::exists(kArchive), !bytes.isNull()); // never made
    QVERIFY(!takeIndices(prefetch));
}

// Opened for reading, a pipe would wait for a writer, and the program's start with it.
void TestLiveRecordsPrefetch::aPipeInItsPlaceIsNotWaitedFor()
{
    WorkingFolder folder;
    QCOMPARE(::mkfifo(qPrintable(kArchive), 0644), 0);
    auto made = std::async(std::launch::async, [] { LiveRecordsPrefetch prefetch(kArchive); });
    const bool ended = made.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended) { // let the open go, so that the test can end
        const int writer = ::open(qPrintable(kArchive), O_WRONLY | O_NONBLOCK);
        made.wait();
        ::close(writer);
    }
    QVERIFY(ended);
}

void TestLiveRecordsPrefetch::handedOverOnce()
{
    WorkingFolder folder;
    writeArchive(kArchive);
    setWrittenAt(kArchive, anHourAgo());
    LiveRecordsPrefetch prefetch(kArchive);
    QVERIFY(takeIndices(prefetch));
    QVERIFY(!takeIndices(prefetch));
}

QTEST_GUILESS_MAIN(TestLiveRecordsPrefetch)
#include "tst_liverecordsprefetch.moc"

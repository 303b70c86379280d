// The archive under other processes: a writer killed at any moment, and two copies of the
// program appending to the same file at once. The writer is tests/archive_writer.cpp.

#include "FileBytes.h"
#include "LiveRecords.h"
#include "WorkingFolder.h"
#include "WriterRecords.h"
#include "archive/ArchiveCommands.h"

#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kArchive = QStringLiteral("indir.salvi");
const QString kWriter = QStringLiteral(ARCHIVE_WRITER);
constexpr int kKills = 50;

// Reads the writer's report lines until it has sent `lines` of them; false if it stopped first.
bool readLines(QProcess &writer, QByteArray &out, int lines)
{
    while (out.count('\n') < lines) {
        if (!writer.waitForReadyRead(5000))
            return false;
        out += writer.readAllStandardOutput();
    }
    return true;
}

void startWriter(QProcess &writer, const QString &workDir, const QStringList &arguments)
{
    writer.setWorkingDirectory(workDir);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(kWriter, arguments);
    QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
}

// Starts `append TAG records` and waits until it has opened the archive.
void startAppender(QProcess &writer, const QString &workDir, const QString &tag, int records)
{
    startWriter(writer, workDir, {QStringLiteral("append"), tag, QString::number(records)});
    QByteArray ready;
    QVERIFY(readLines(writer, ready, 1));
    QCOMPARE(ready, QByteArray("ready\n"));
}

void finishedWell(QProcess &writer)
{
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);
}

} // namespace

class TestArchiveProcesses : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everySavedRecordSurvivesAKill();
    void twoCopiesAppendingTogetherLoseNothing();
    void anAppendWaitsWhileAnotherCopyHoldsTheLock();

private:
    // After a kill: only whole records of the writer (plus perhaps a partial tail), each byte
    // for byte, every reported one among them, and a fresh open lists them all.
    void checkAfterKill(const std::vector<qint64> &reported);

    std::unique_ptr<WorkingFolder> m_dir;
    qint64 m_whole = 0; // whole records found by the last check
};

void TestArchiveProcesses::init()
{
    m_dir = std::make_unique<WorkingFolder>();
}

void TestArchiveProcesses::cleanup()
{
    m_dir.reset();
}

void TestArchiveProcesses::checkAfterKill(const std::vector<qint64> &reported)
{
    const QByteArray bytes = fileBytes();
    const qint64 whole = bytes.size() / AddressRecord::kSize;
    m_whole = whole;
    for (qint64 i = 0; i < whole; ++i) {
        const QByteArray expected
            = WriterRecords::savedBytes(i, WriterRecords::fieldsFor(QStringLiteral("K"), i));
        QVERIFY2(recordAt(bytes, i) == expected, qPrintable(QStringLiteral("record %1").arg(i)));
    }
    QVERIFY2(reported.empty() || reported.back() < whole,
             qPrintable(QStringLiteral("index %1 reported saved, %2 records in the file")
                            .arg(reported.back())
                            .arg(whole)));

    AddressArchive archive;
    archive.open();
    ArchiveCommands commands(archive);
    QCOMPARE(archive.count(), whole);
    QCOMPARE(liveRecordsOf(commands), upTo(whole));
}

void TestArchiveProcesses::everySavedRecordSurvivesAKill()
{
    QRandomGenerator random(20261222);
    std::vector<qint64> reported;
    int killedBeforeAnySave = 0;
    int tailsLeftByAKill = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Now and then leave what a kill inside a write leaves: a partial last record. Not on
        // top of one a kill left already, lest the two together make a whole record of garbage.
        const qint64 size = QFileInfo(kArchive).size();
        if (kill % 5 == 4 && size % AddressRecord::kSize == 0) {
            QFile file(kArchive);
            QVERIFY(file.open(QIODevice::Append));
            const QByteArray tail(1 + int(random.bounded(AddressRecord::kSize - 1)), '#');
            QCOMPARE(file.write(tail), tail.size());
        }
        QProcess writer;
        startWriter(writer, m_dir->path(), {QStringLiteral("loop")});
        // Some kills land while the writer starts or opens, most in the middle of its saves.
        QByteArray out;
        const int wanted = kill % 10 == 9 ? 0 : 1 + int(random.bounded(40));
        QVERIFY2(readLines(writer, out, wanted), "the writer stopped");
        QThread::usleep(random.bounded(2000u));
        writer.kill();
        QVERIFY(writer.waitForFinished(5000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        out += writer.readAllStandardOutput();

        // Each run appends right after the last whole record the one before it left.
        qint64 expectedIndex = m_whole;
        const QList<QByteArray> lines = out.split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            QCOMPARE(lines[i].toLongLong(), expectedIndex++);
            reported.push_back(lines[i].toLongLong());
        }
        killedBeforeAnySave += lines.size() == 1;
        checkAfterKill(reported);
        // A run that saved has overwritten any tail left for it: a tail now is the kill's.
        tailsLeftByAKill += lines.size() > 1 && QFileInfo(kArchive).size() % AddressRecord::kSize;
        if (QTest::currentTestFailed())
            return;
    }

    // The next start saves right after the last whole record, repairing any partial tail.
    AddressArchive archive;
    archive.open();
    ArchiveCommands commands(archive);
    const qint64 next = archive.count();
    QCOMPARE(commands.save(WriterRecords::fieldsFor(QStringLiteral("K"), next)), next);
    QCOMPARE(QFileInfo(kArchive).size(), (next + 1) * AddressRecord::kSize);
    qInfo("%d kills, %lld records, %d killed before a save was reported, %d inside a write", kKills,
          next + 1, killedBeforeAnySave, tailsLeftByAKill);
}

void TestArchiveProcesses::twoCopiesAppendingTogetherLoseNothing()
{
    constexpr int kEach = 1000;
    QProcess first;
    QProcess second;
    startAppender(first, m_dir->path(), QStringLiteral("A"), kEach);
    startAppender(second, m_dir->path(), QStringLiteral("B"), kEach);
    // QProcess sends what is written only when asked to wait: start both before either runs.
    first.write("go\n");
    second.write("go\n");
    QVERIFY(first.waitForBytesWritten(5000));
    QVERIFY(second.waitForBytesWritten(5000));
    finishedWell(first);
    finishedWell(second);

    const QByteArray bytes = fileBytes();
    QCOMPARE(bytes.size(), qsizetype(2 * kEach) * AddressRecord::kSize);
    QHash<QString, qint64> nextSeq; // each copy saves its records in order
    int turns = 0;
    QString previousTag;
    for (qint64 i = 0; i < 2 * kEach; ++i) {
        AddressRecord record;
        std::memcpy(record.data(), recordAt(bytes, i).constData(), AddressRecord::kSize);
        QCOMPARE(record.text(Field::RecordNumber), QString::number(i));
        const QStringList name = record.text(Field::INTEST1).split(QLatin1Char(' '));
        QCOMPARE(name.size(), 2);
        const QString tag = name[0];
        const qint64 seq = nextSeq.value(tag, 0);
        QCOMPARE(name[1], QString::number(seq));
        QVERIFY(recordAt(bytes, i)
                == WriterRecords::savedBytes(i, WriterRecords::fieldsFor(tag, seq)));
        nextSeq[tag] = seq + 1;
        turns += !previousTag.isEmpty() && tag != previousTag;
        previousTag = tag;
    }
    QCOMPARE(nextSeq.value(QStringLiteral("A")), qint64(kEach));
    QCOMPARE(nextSeq.value(QStringLiteral("B")), qint64(kEach));
    qInfo("the two copies took turns %d times", turns);
}

void TestArchiveProcesses::anAppendWaitsWhileAnotherCopyHoldsTheLock()
{
    const int fd = ::open("indir.salvi", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    QProcess writer;
    startAppender(writer, m_dir->path(), QStringLiteral("L"), 1);
    writer.write("go\n");
    QVERIFY(writer.waitForBytesWritten(5000));
    const bool finishedUnderTheLock = writer.waitForFinished(300);
    const qint64 sizeUnderTheLock = QFileInfo(kArchive).size();
    ::flock(fd, LOCK_UN);
    ::close(fd);
    QVERIFY(!finishedUnderTheLock);
    QCOMPARE(sizeUnderTheLock, 0);
    finishedWell(writer);
    QCOMPARE(QFileInfo(kArchive).size(), AddressRecord::kSize);
}

QTEST_GUILESS_MAIN(TestArchiveProcesses)
#include "tst_archiveprocesses.moc"

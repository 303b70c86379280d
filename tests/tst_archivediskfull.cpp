// SALVA, MODIFICA and CANCELLA when the disk is full: each raises a no-space ArchiveError and the
// file keeps every earlier record whole, also when the system wrote part of the record.

#include "DiskLimits.h"
#include "FileBytes.h"
#include "NoSpace.h"
#include "WorkingFolder.h"
#include "WriterRecords.h"
#include "archive/ArchiveCommands.h"

#include <QtTest>

#include <memory>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kArchive = QStringLiteral("indir.salvi");
constexpr qint64 kRecords = 12;
constexpr qint64 kSize = AddressRecord::kSize;

enum class Command { Save, Modify, Delete };
constexpr int kSucceeded = 0;
constexpr int kOtherError = 254;

// Names the first record in which two files differ, for a readable failure.
QByteArray firstDifference(const QByteArray &after, const QByteArray &before)
{
    if (after == before)
        return {};
    qsizetype at = 0;
    while (at < after.size() && at < before.size() && after[at] == before[at])
        ++at;
    return QStringLiteral("sizes %1 and %2, first difference at byte %3 (record %4)")
        .arg(after.size())
        .arg(before.size())
        .arg(at)
        .arg(at / kSize)
        .toUtf8();
}

AddressFields newPair()
{
    return WriterRecords::fieldsFor(QStringLiteral("Nuovo"), 99);
}

// Runs one command through a fresh open of the archive, as the program does after a start.
// Gives kSucceeded, the error's code for a no-space error, or kOtherError.
int runCommand(Command command, const QString &identifier)
{
    AddressArchive archive;
    ArchiveCommands commands(archive);
    try {
        archive.open();
        switch (command) {
        case Command::Save:
            commands.save(newPair());
            break;
        case Command::Modify:
            commands.findByIdentifier(identifier); // the pick, as in the window
            commands.modify(identifier, newPair());
            break;
        case Command::Delete:
            commands.findByIdentifier(identifier);
            commands.markDeleted(identifier);
            break;
        }
        return kSucceeded;
    } catch (const ArchiveError &e) {
        return isNoSpace(e) ? e.code() : kOtherError;
    } catch (const PlinaroError &) {
        return kOtherError;
    }
}

// The same in a child process under a file-size limit, so the limit stays in the child.
int runUnderSizeLimit(rlim_t limitBytes, Command command, const QString &identifier)
{
    return exitCodeUnderSizeLimit(
        limitBytes, [command, &identifier] { return runCommand(command, identifier); });
}

// Twelve saved pairs, the sixth one deleted: what the user kept before the disk filled up.
void saveTwelve()
{
    AddressArchive archive;
    archive.open();
    ArchiveCommands commands(archive);
    for (qint64 i = 0; i < kRecords; ++i)
        commands.save(WriterRecords::fieldsFor(QStringLiteral("D"), i));
    QVERIFY(commands.findByIdentifier(QStringLiteral("5")));
    commands.markDeleted(QStringLiteral("5"));
}

// A 64 KB tmpfs mounted for one test, unmounted when it ends.
class TinyDisk
{
public:
    TinyDisk()
    {
        m_mounted = m_dir.isValid()
            && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                       MS_NOSUID | MS_NODEV, "size=64k")
                == 0;
    }
    ~TinyDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// Writes a filler file until the disk refuses; the number of bytes it took.
qint64 fillDisk()
{
    QFile filler(QStringLiteral("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return -1;
    const QByteArray page(4096, 'f');
    qint64 total = 0;
    for (qint64 n = 0; (n = filler.write(page)) == page.size();)
        total += n;
    return total;
}

// Eleven whole pairs, then record 11 of which only the mark and RecordNumber were ever written:
// it starts in the file's first page and ends in the second, which is a hole of the sparse file.
// Overwriting it needs a new page; the record's first 268 bytes go in and the rest does not.
void writeRecordOverAHole()
{
    QByteArray bytes;
    for (qint64 i = 0; i < 11; ++i)
        bytes += WriterRecords::savedBytes(i, WriterRecords::fieldsFor(QStringLiteral("D"), i));
    bytes += QByteArray("\x01 \x02"
                        "11",
                        5);
    QFile file(kArchive);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.resize(kRecords * kSize));
}

} // namespace

Q_DECLARE_METATYPE(Command)

class TestArchiveDiskFull : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileSizeLimitKeepsEveryRecord_data();
    void fileSizeLimitKeepsEveryRecord();
    void fullDiskKeepsEveryRecord_data();
    void fullDiskKeepsEveryRecord();

private:
    std::unique_ptr<WorkingFolder> m_dir;
};

void TestArchiveDiskFull::init()
{
    m_dir = std::make_unique<WorkingFolder>();
}

void TestArchiveDiskFull::cleanup()
{
    m_dir.reset();
}

void TestArchiveDiskFull::fileSizeLimitKeepsEveryRecord_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("partialTail");
    QTest::addColumn<int>("code");
    const qint64 end = kRecords * kSize;
    const qint64 last = (kRecords - 1) * kSize;
    QTest::newRow("SALVA, no room left") << Command::Save << end << 0 << EFBIG;
    QTest::newRow("SALVA, room for part of a record") << Command::Save << end + 100 << 0 << 101;
    QTest::newRow("SALVA over a partial tail") << Command::Save << end + 200 << 60 << 101;
    QTest::newRow("MODIFICA, limit at the record") << Command::Modify << last << 0 << EFBIG;
    QTest::newRow("MODIFICA, limit inside the record") << Command::Modify << last + 100 << 0 << 101;
    QTest::newRow("CANCELLA, limit inside the record") << Command::Delete << last + 200 << 0 << 101;
}

void TestArchiveDiskFull::fileSizeLimitKeepsEveryRecord()
{
    QFETCH(Command, command);
    QFETCH(qint64, limit);
    QFETCH(int, partialTail);
    QFETCH(int, code);
    saveTwelve();
    if (partialTail > 0) {
        QFile file(kArchive);
        QVERIFY(file.open(QIODevice::Append));
        QCOMPARE(file.write(QByteArray(partialTail, 't')), qint64(partialTail));
    }
    const QByteArray before = fileBytes();
    const QString identifier = QString::number(kRecords - 1);

    QCOMPARE(runUnderSizeLimit(rlim_t(limit), command, identifier), code);
    const QByteArray after = fileBytes();
    const QByteArray changed
        = firstDifference(after.left(kRecords * kSize), before.left(kRecords * kSize));
    QVERIFY2(changed.isEmpty(), changed.constData());
    if (partialTail == 0)
        QCOMPARE(after.size(), before.size());
    else // a partial tail is no record: the failed append may have cut it off
        QVERIFY(after.size() == before.size() || after.size() == kRecords * kSize);

    // With room again the same command goes through, and SALVA takes the next index.
    QCOMPARE(runCommand(command, identifier), kSucceeded);
    AddressArchive archive;
    archive.open();
    const qint64 target = command == Command::Save ? kRecords : kRecords - 1;
    QCOMPARE(archive.count(), command == Command::Save ? kRecords + 1 : kRecords);
    AddressRecord record;
    archive.readAt(target, record);
    QCOMPARE(record.text(Field::RecordNumber), QString::number(target));
    QCOMPARE(AddressRecord::isDeletedMark(record.data()), command == Command::Delete);
    if (command != Command::Delete)
        QCOMPARE(record.addressFields(), newPair());
}

void TestArchiveDiskFull::fullDiskKeepsEveryRecord_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("SALVA") << Command::Save;
    QTest::newRow("MODIFICA") << Command::Modify;
    QTest::newRow("CANCELLA") << Command::Delete;
}

void TestArchiveDiskFull::fullDiskKeepsEveryRecord()
{
    QFETCH(Command, command);
    TinyDisk disk;
    if (!disk.isMounted())
        QSKIP("no tmpfs can be mounted here; the file-size limit cases stand in for it");
    QVERIFY(QDir::setCurrent(disk.path()));
    writeRecordOverAHole();
    QVERIFY(fillDisk() > 0);
    const QByteArray before = fileBytes();
    const QString identifier = QString::number(kRecords - 1);

    const int outcome = runCommand(command, identifier);
    QVERIFY2(outcome == ENOSPC || outcome == 101, qPrintable(QString::number(outcome)));
    const QByteArray changed = firstDifference(fileBytes(), before);
    QVERIFY2(changed.isEmpty(), changed.constData());

    QVERIFY(QFile::remove(QStringLiteral("filler")));
    QCOMPARE(runCommand(command, identifier), kSucceeded);
    QVERIFY(fileBytes().left((kRecords - 1) * kSize) == before.left((kRecords - 1) * kSize));
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

QTEST_GUILESS_MAIN(TestArchiveDiskFull)
#include "tst_archivediskfull.moc"

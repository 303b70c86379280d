// Damaged and hostile archives: the archive opens or refuses with an error naming the file, no
// operation reads past a field, and opening, listing and picking change no byte of the file.

#include "FileBytes.h"
#include "LiveRecords.h"
#include "archive/ArchiveCommands.h"
#include "common/Cp1252.h"

#include <QtTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kArchive = QStringLiteral("indir.salvi");
constexpr int kSize = AddressRecord::kSize;

// The fields a list line is made of: every field but the deleted mark.
bool onListLine(Field field)
{
    return field != Field::DeletedMark;
}

// The stored bytes of a field, read from the raw record by the test's own bounds.
QByteArray storedSlice(const QByteArray &record, Field field)
{
    const FieldLayout layout = layoutOf(field);
    const int length = std::min<int>(quint8(record[layout.offset]), layout.capacity);
    return record.mid(layout.offset + 1, length);
}

bool deletedByBytes(const QByteArray &record)
{
    return quint8(record[0]) >= 1 && record[1] == '*';
}

QByteArray goodRecord(int index, const QString &name)
{
    AddressRecord record;
    record.setText(Field::DeletedMark, QStringLiteral(" "));
    record.setText(Field::RecordNumber, QString::number(index));
    record.setText(Field::INTEST1, name);
    record.setText(Field::LOCAL, QStringLiteral("Città"));
    return QByteArray(record.data(), kSize);
}

// Every length byte set to `length`, every character byte to `fill`.
QByteArray everyLengthAt(int length, char fill, char mark)
{
    QByteArray record(kSize, fill);
    for (const FieldLayout &layout : kRecordLayout)
        record[layout.offset] = char(length);
    record[1] = mark;
    return record;
}

QByteArray randomBytes(int size)
{
    QRandomGenerator random(348);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    // A few plausible marks and numbers, so that some records are live and some are picked.
    for (int i = 0; i + kSize <= size; i += 3 * kSize) {
        bytes[i] = 1;
        bytes[i + 1] = i % 2 ? '*' : ' ';
        bytes[i + 2] = 1;
        bytes[i + 3] = '7';
    }
    return bytes;
}

} // namespace

class TestDamagedArchive : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOrRefusesAndChangesNothing_data();
    void opensOrRefusesAndChangesNothing();

private:
    void mountSmallDisk();
    void checkReadsStayInTheirFields(AddressArchive &archive, const QByteArray &bytes);
    void checkPickingFindsTheLastMatch(AddressArchive &archive, const QByteArray &bytes);
    void checkDeletingChangesOnlyTheMark(AddressArchive &archive, const QByteArray &bytes);

    QTemporaryDir *m_dir = nullptr;
    QByteArray m_mountPoint; // of a read-only tmpfs, when a row made one
};

void TestDamagedArchive::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestDamagedArchive::cleanup()
{
    if (!m_mountPoint.isEmpty())
        ::umount2(m_mountPoint.constData(), MNT_DETACH);
    m_mountPoint.clear();
    QDir::setCurrent(QDir::tempPath());
    delete m_dir;
    m_dir = nullptr;
}

void TestDamagedArchive::mountSmallDisk()
{
    QVERIFY(QDir().mkdir(QStringLiteral("disk")));
    const QByteArray point
        = QFile::encodeName(QDir::current().absoluteFilePath(QStringLiteral("disk")));
    if (::mount("tmpfs", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0)
        m_mountPoint = point;
}

void TestDamagedArchive::opensOrRefusesAndChangesNothing_data()
{
    QTest::addColumn<QString>("setup"); // how the path is made: file, folder, parent-file, mode
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");

    const QByteArray three = goodRecord(0, QStringLiteral("Anna"))
        + goodRecord(1, QStringLiteral("Bruno")) + goodRecord(2, QStringLiteral("Carla"));
    QTest::newRow("partial tail") << "file" << three + QByteArray(100, 'T') << true;
    const QByteArray tooLong = everyLengthAt(255, 'x', ' ') + everyLengthAt(7, '9', ' ')
        + everyLengthAt(41, 'y', '*') + goodRecord(3, QStringLiteral("Dora"));
    QTest::newRow("length byte above capacity in every field") << "file" << tooLong << true;
    QTest::newRow("all-zero records") << "file" << QByteArray(5 * kSize, '\0') << true;
    QTest::newRow("random bytes") << "file" << randomBytes(40 * kSize + 123) << true;
    QTest::newRow("0-byte file") << "file" << QByteArray() << true;
    QTest::newRow("one byte") << "file" << QByteArray("\xff", 1) << true;
    QTest::newRow("a folder named indir.salvi") << "folder" << QByteArray() << false;
    QTest::newRow("a named pipe") << "fifo" << QByteArray() << false; // and no wait for a writer
    QTest::newRow("a link to itself") << "link loop" << QByteArray() << false;
    QTest::newRow("a path whose parent is a file") << "parent-file" << QByteArray("abc") << false;
    // The system administrator opens any file whatever its mode; everyone else is refused.
    const bool refusedByMode = ::geteuid() != 0;
    QTest::newRow("no read or write permission") << "mode 000" << three << !refusedByMode;
    QTest::newRow("read-only file") << "mode 444" << three << !refusedByMode;
    // Refused even to the administrator, where a tmpfs can be mounted.
    QTest::newRow("a disk mounted read-only") << "read-only disk" << three << false;
}

void TestDamagedArchive::opensOrRefusesAndChangesNothing()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);

    QString path = kArchive;
    QString watched = kArchive; // the file whose bytes must not change
    const bool noFile = setup == QLatin1String("folder") || setup == QLatin1String("fifo")
        || setup == QLatin1String("link loop");
    if (setup == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(kArchive));
    } else if (setup == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo("indir.salvi", 0644), 0);
    } else if (setup == QLatin1String("link loop")) {
        QVERIFY(QFile::link(kArchive, kArchive));
    } else {
        if (setup == QLatin1String("parent-file")) {
            watched = QStringLiteral("blocker");
            path = watched + QStringLiteral("/indir.salvi");
        } else if (setup == QLatin1String("read-only disk")) {
            mountSmallDisk();
            if (m_mountPoint.isEmpty())
                QSKIP("no tmpfs can be mounted here");
            path = watched = QStringLiteral("disk/indir.salvi");
        }
        QFile file(watched);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        if (!m_mountPoint.isEmpty())
            QCOMPARE(::mount("tmpfs", m_mountPoint.constData(), "tmpfs",
                             MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr),
                     0);
        if (setup.startsWith(QLatin1String("mode ")))
            QCOMPARE(
                ::chmod(QFile::encodeName(watched).constData(), setup.mid(5).toUInt(nullptr, 8)),
                0);
    }

    AddressArchive archive(path);
    ArchiveCommands commands(archive);
    try {
        archive.open();
        QVERIFY2(opens, "opened a file it should have refused");
    } catch (const ArchiveError &e) {
        QVERIFY2(!opens, e.what());
        if (setup == QLatin1String("fifo")) {
            QCOMPARE(e.kind(), ArchiveError::NotARegularFile);
        } else {
            QCOMPARE(e.kind(), ArchiveError::SystemError);
            QVERIFY(e.osError() != 0);
        }
        QCOMPARE(e.path(), QFileInfo(path).absoluteFilePath());
        // Refused, the archive stays closed: every command says so instead of reading anything.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, liveRecordsOf(commands));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, commands.findByIdentifier(QStringLiteral("0")));
    }
    if (noFile) {
        // Still what it was: nothing was created in its place or inside it.
        const QFileInfo info(kArchive);
        QCOMPARE(info.isDir(), setup == QLatin1String("folder"));
        QCOMPARE(info.isSymLink(), setup == QLatin1String("link loop"));
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList {kArchive});
        if (info.isDir())
            QVERIFY(QDir(kArchive).isEmpty());
        return;
    }
    if (archive.isOpen()) {
        QCOMPARE(archive.count(), qint64(bytes.size() / kSize));
        checkReadsStayInTheirFields(archive, bytes);
        checkPickingFindsTheLastMatch(archive, bytes);
    }
    QVERIFY(QFileInfo(watched).isFile());
    ::chmod(QFile::encodeName(watched).constData(), 0644);
    QCOMPARE(fileBytes(watched), bytes);
    if (archive.isOpen())
        checkDeletingChangesOnlyTheMark(archive, bytes);
}

void TestDamagedArchive::checkReadsStayInTheirFields(AddressArchive &archive,
                                                     const QByteArray &bytes)
{
    const qint64 count = bytes.size() / kSize;
    RecordIndices live;
    qint64 visited = 0;
    bool same = true;
    archive.scanChunks([&](qint64 first, const char *records, qint64 chunk) {
        for (qint64 i = 0; i < chunk; ++i) {
            same = same && first + i == visited++
                && QByteArray(records + i * kSize, kSize) == recordAt(bytes, first + i);
        }
        return true;
    });
    QVERIFY(same);
    QCOMPARE(visited, count);

    ArchiveCommands commands(archive);
    const int separators = int(ArchiveCommands::listLine(AddressRecord()).size());
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray raw = recordAt(bytes, i);
        if (!deletedByBytes(raw))
            live.push_back(i);
        AddressRecord record;
        archive.readAt(i, record);
        int textLength = 0;
        for (int f = 0; f < int(kRecordLayout.size()); ++f) {
            const Field field = Field(f);
            const auto stored = Cp1252::encode(record.text(field));
            QVERIFY(stored);
            QVERIFY2(*stored == storedSlice(raw, field),
                     qPrintable(QStringLiteral("record %1, field %2").arg(i).arg(f)));
            textLength += onListLine(field) ? int(stored->size()) : 0;
        }
        QCOMPARE(commands.listLine(i).size(), qsizetype(separators + textLength));
    }
    QCOMPARE(liveRecordsOf(commands), live);
}

void TestDamagedArchive::checkPickingFindsTheLastMatch(AddressArchive &archive,
                                                       const QByteArray &bytes)
{
    const qint64 count = bytes.size() / kSize;
    ArchiveCommands commands(archive);
    QStringList identifiers = {QStringLiteral("nessuno"), QString()};
    for (qint64 i = 0; i < count; ++i)
        identifiers += ArchiveCommands::pickedIdentifier(commands.listLine(i));
    for (const QString &identifier : identifiers) {
        const auto wanted = Cp1252::encode(identifier);
        QVERIFY(wanted);
        qint64 last = -1;
        for (qint64 i = 0; i < count; ++i) {
            if (storedSlice(recordAt(bytes, i), Field::RecordNumber) == *wanted)
                last = i;
        }
        const std::optional<AddressFields> found = commands.findByIdentifier(identifier);
        QCOMPARE(found.has_value(), last >= 0);
        if (!found)
            continue;
        for (Field field : kAddressFields)
            QCOMPARE(Cp1252::encode((*found)[field]).value(),
                     storedSlice(recordAt(bytes, last), field));
    }
}

void TestDamagedArchive::checkDeletingChangesOnlyTheMark(AddressArchive &archive,
                                                         const QByteArray &bytes)
{
    const qint64 count = bytes.size() / kSize;
    qint64 target = 0;
    while (target < count && deletedByBytes(recordAt(bytes, target)))
        ++target;
    if (target == count)
        return; // nothing live to delete
    AddressRecord buffer;
    archive.markDeleted(target, buffer);
    QByteArray expected = bytes;
    expected[target * kSize] = 1;
    expected[target * kSize + 1] = '*';
    QCOMPARE(fileBytes(kArchive), expected);
}

QTEST_GUILESS_MAIN(TestDamagedArchive)
#include "tst_damagedarchive.moc"

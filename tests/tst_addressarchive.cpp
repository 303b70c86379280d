#include "DiskLimits.h"
#include "FileBytes.h"
#include "NativeFolder.h"
#include "NoSpace.h"
#include "WorkingFolder.h"
#include "archive/AddressArchive.h"

#include <QtTest>

#include <memory>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kArchive = QStringLiteral("indir.salvi");

AddressRecord recordNamed(const QString &name)
{
    AddressRecord record;
    record.setText(Field::DeletedMark, QStringLiteral(" "));
    record.setText(Field::INTEST1, name);
    return record;
}

// Appends one record in a child process under a file-size limit of limitBytes; 0 when the
// expected error came.
int appendUnderSizeLimit(rlim_t limitBytes, int expectedCode, int expectedCause)
{
    return exitCodeUnderSizeLimit(limitBytes, [=] {
        AddressArchive archive;
        archive.open();
        AddressRecord record = recordNamed(QStringLiteral("too much"));
        try {
            archive.append(record);
        } catch (const ArchiveError &e) {
            return e.code() == expectedCode && e.osError() == expectedCause && isNoSpace(e) ? 0 : 2;
        }
        return 1;
    });
}

} // namespace

class TestAddressArchive : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openCreatesAMissingFileEmpty();
    void openKeepsAnExistingFile();
    void appendNumbersRecordsByTheirIndex();
    void countIgnoresAPartialTailAndAppendRepairsIt();
    void overwritesInPlace();
    void markDeletedChangesOnlyTheMark();
    void readBeyondEndIsError100();
    void everyOperationWhileClosedIsError103_data();
    void everyOperationWhileClosedIsError103();
    void appendUnderAFileSizeLimitLeavesTheFileWhole_data();
    void appendUnderAFileSizeLimitLeavesTheFileWhole();
    void systemRefusalsCarryTheOsError_data();
    void systemRefusalsCarryTheOsError();
    void refusesTheRecordPastOneMillion();
    void scanVisitsEveryWholeRecordInOrder();
    void refusesToWriteOnceTheFileLeftItsPlace_data();
    void refusesToWriteOnceTheFileLeftItsPlace();
    void writesInAWorkingFolderOfAnyName_data();
    void writesInAWorkingFolderOfAnyName();

private:
    std::unique_ptr<WorkingFolder> m_dir;
};

void TestAddressArchive::init()
{
    m_dir = std::make_unique<WorkingFolder>();
}

void TestAddressArchive::cleanup()
{
    m_dir.reset();
}

void TestAddressArchive::openCreatesAMissingFileEmpty()
{
    AddressArchive archive;
    archive.open();
    QVERIFY(QFile::exists(kArchive));
    QCOMPARE(archive.count(), 0);
    QCOMPARE(QFileInfo(kArchive).size(), 0);
    QCOMPARE(archive.absolutePath(), QDir(m_dir->path()).absoluteFilePath(kArchive));
}

void TestAddressArchive::openKeepsAnExistingFile()
{
    const QByteArray before = QByteArray(348 * 2 + 17, 'q');
    QVERIFY(writeFileBytes(kArchive, before));
    AddressArchive archive;
    archive.open();
    QCOMPARE(archive.count(), 2);
    archive.close();
    QCOMPARE(fileBytes(), before);
}

void TestAddressArchive::appendNumbersRecordsByTheirIndex()
{
    AddressArchive archive;
    archive.open();
    for (int i = 0; i < 12; ++i) {
        AddressRecord record = recordNamed(QStringLiteral("n%1").arg(i));
        QCOMPARE(archive.append(record), qint64(i));
    }
    QCOMPARE(archive.count(), 12);
    AddressRecord read;
    archive.readAt(11, read);
    QCOMPARE(read.text(Field::RecordNumber), QStringLiteral("11"));
    QCOMPARE(read.text(Field::INTEST1), QStringLiteral("n11"));
    QCOMPARE(fileBytes().mid(11 * 348 + 2, 3),
             QByteArray("\x02"
                        "11"));
}

void TestAddressArchive::countIgnoresAPartialTailAndAppendRepairsIt()
{
    AddressRecord first = recordNamed(QStringLiteral("first"));
    first.setText(Field::RecordNumber, QStringLiteral("0"));
    QVERIFY(writeFileBytes(kArchive, QByteArray(first.data(), 348) + QByteArray(100, 'T')));
    AddressArchive archive;
    archive.open();
    QCOMPARE(archive.count(), 1);
    AddressRecord read;
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readAt(1, read));
    AddressRecord second = recordNamed(QStringLiteral("second"));
    QCOMPARE(archive.append(second), qint64(1));
    QCOMPARE(QFileInfo(kArchive).size(), 2 * 348);
    QCOMPARE(fileBytes().left(348), QByteArray(first.data(), 348));
    archive.readAt(1, read);
    QCOMPARE(read.text(Field::INTEST1), QStringLiteral("second"));
}

void TestAddressArchive::overwritesInPlace()
{
    AddressArchive archive;
    archive.open();
    for (int i = 0; i < 3; ++i) {
        AddressRecord record = recordNamed(QStringLiteral("r%1").arg(i));
        archive.append(record);
    }
    const QByteArray before = fileBytes();
    AddressRecord changed = recordNamed(QStringLiteral("changed"));
    archive.writeAt(1, changed);
    const QByteArray after = fileBytes();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(348), before.left(348));
    QCOMPARE(after.mid(696), before.mid(696));
    QCOMPARE(after.mid(348, 348), QByteArray(changed.data(), 348));
}

void TestAddressArchive::markDeletedChangesOnlyTheMark()
{
    QByteArray bytes(348 * 2, '\x55'); // insignificant bytes that must survive
    bytes[348] = 1;
    bytes[349] = ' ';
    QVERIFY(writeFileBytes(kArchive, bytes));
    AddressArchive archive;
    archive.open();
    AddressRecord buffer;
    archive.markDeleted(1, buffer);
    QByteArray expected = bytes;
    expected[349] = '*';
    QCOMPARE(fileBytes(), expected);
    QVERIFY(AddressRecord::isDeletedMark(buffer.data()));
}

void TestAddressArchive::readBeyondEndIsError100()
{
    AddressArchive archive;
    archive.open();
    AddressRecord record = recordNamed(QStringLiteral("only"));
    archive.append(record);
    for (qint64 index : {qint64(1), qint64(5), qint64(-1)}) {
        try {
            archive.readAt(index, record);
            QFAIL("read past the end");
        } catch (const ArchiveError &e) {
            QCOMPARE(e.code(), 100);
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Read beyond end of file"));
        }
    }
}

void TestAddressArchive::everyOperationWhileClosedIsError103_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("count") << 0;
    QTest::newRow("read") << 1;
    QTest::newRow("write") << 2;
    QTest::newRow("append") << 3;
    QTest::newRow("pass") << 4;
}

void TestAddressArchive::everyOperationWhileClosedIsError103()
{
    QFETCH(int, operation);
    AddressArchive archive;
    archive.open();
    archive.close();
    AddressRecord record;
    try {
        switch (operation) {
        case 0:
            archive.count();
            break;
        case 1:
            archive.readAt(0, record);
            break;
        case 2:
            archive.writeAt(0, record);
            break;
        case 3:
            archive.append(record);
            break;
        default:
            archive.scanChunks([](qint64, const char *, qint64) { return true; });
            break;
        }
        QFAIL("no error while closed");
    } catch (const ArchiveError &e) {
        QCOMPARE(e.code(), 103);
    }
    QCOMPARE(QFileInfo(kArchive).size(), 0);
}

void TestAddressArchive::appendUnderAFileSizeLimitLeavesTheFileWhole_data()
{
    QTest::addColumn<int>("records"); // saved before the limit
    QTest::addColumn<int>("room"); // bytes the limit leaves after them
    QTest::addColumn<int>("code"); // of the no-space error
    QTest::addColumn<int>("cause"); // the errno it carries
    QTest::newRow("room for part of the record: error 101, the part cut back")
        << 3 << 100 << int(ArchiveError::DiskFull) << EFBIG;
    QTest::newRow("no room at all: the system's refusal") << 1 << 0 << EFBIG << EFBIG;
}

void TestAddressArchive::appendUnderAFileSizeLimitLeavesTheFileWhole()
{
    QFETCH(int, records);
    QFETCH(int, room);
    QFETCH(int, code);
    QFETCH(int, cause);
    AddressArchive archive;
    archive.open();
    for (int i = 0; i < records; ++i) {
        AddressRecord record = recordNamed(QStringLiteral("kept %1").arg(i));
        archive.append(record);
    }
    const QByteArray before = fileBytes();
    const rlim_t limit = rlim_t(records) * 348 + rlim_t(room);
    QCOMPARE(appendUnderSizeLimit(limit, code, cause), 0);
    QCOMPARE(fileBytes(), before);
}

void TestAddressArchive::systemRefusalsCarryTheOsError_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("osError");
    // The file a link in the archive's place leads to, relative to the working folder.
    QTest::addColumn<QString>("linkTarget");
    QTest::newRow("a folder named indir.salvi") << "folder" << EISDIR << QString();
    QTest::newRow("a path whose parent is a file") << "parent-file" << ENOTDIR << QString();
    QTest::newRow("a parent that does not exist") << "no-parent" << ENOENT << QString();
    QTest::newRow("a link that leads back to itself") << "link-loop" << ELOOP << kArchive;
    QTest::newRow("a link into a folder that is gone")
        << "link-to-gone" << ENOENT << QStringLiteral("stick/indir.salvi");
}

void TestAddressArchive::systemRefusalsCarryTheOsError()
{
    QFETCH(QString, setup);
    QFETCH(int, osError);
    QFETCH(QString, linkTarget);
    QString path = kArchive;
    if (setup == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(kArchive));
    } else if (setup == QLatin1String("parent-file")) {
        QFile blocker(QStringLiteral("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        path = QStringLiteral("blocker/indir.salvi");
    } else if (setup == QLatin1String("link-loop")) {
        QVERIFY(QFile::link(kArchive, kArchive));
    } else if (setup == QLatin1String("link-to-gone")) {
        QVERIFY(QFile::link(linkTarget, kArchive));
    } else {
        path = QStringLiteral("missing/indir.salvi");
    }
    AddressArchive archive(path);
    try {
        archive.open();
        QFAIL("opened");
    } catch (const ArchiveError &e) {
        QCOMPARE(e.kind(), ArchiveError::SystemError);
        QCOMPARE(e.osError(), osError);
        QCOMPARE(e.code(), osError);
        QCOMPARE(e.path(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(e.linkTarget(),
                 linkTarget.isEmpty() ? QString() : QFileInfo(linkTarget).absoluteFilePath());
    }
    QVERIFY(!archive.isOpen());
}

void TestAddressArchive::refusesTheRecordPastOneMillion()
{
    {
        QFile file(kArchive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(AddressArchive::kMaxRecords - 1) * 348)); // sparse
    }
    AddressArchive archive;
    archive.open();
    AddressRecord record = recordNamed(QStringLiteral("last one"));
    QCOMPARE(archive.append(record), AddressArchive::kMaxRecords - 1);
    QCOMPARE(record.text(Field::RecordNumber), QStringLiteral("999999"));
    const qint64 full = QFileInfo(kArchive).size();
    QCOMPARE(full, qint64(348000000));
    try {
        archive.append(record);
        QFAIL("appended past one million");
    } catch (const ArchiveError &e) {
        QCOMPARE(e.kind(), ArchiveError::ArchiveFull);
    }
    QCOMPARE(QFileInfo(kArchive).size(), full);
    QCOMPARE(record.text(Field::RecordNumber), QStringLiteral("999999"));
}

void TestAddressArchive::scanVisitsEveryWholeRecordInOrder()
{
    AddressArchive archive;
    archive.open();
    const int records = 10000; // more than two reads' worth
    QByteArray bytes;
    for (int i = 0; i < records; ++i) {
        AddressRecord record = recordNamed(QString::number(i));
        bytes.append(record.data(), 348);
    }
    QVERIFY(writeFileBytes(kArchive, bytes + QByteArray(200, 'x')));
    qint64 expected = 0;
    bool inOrder = true;
    archive.scanChunks([&](qint64 first, const char *chunk, qint64 count) {
        for (qint64 i = 0; i < count; ++i) {
            AddressRecord copy;
            std::memcpy(copy.data(), chunk + i * 348, 348);
            inOrder = inOrder && first + i == expected
                && copy.text(Field::INTEST1) == QString::number(first + i);
            ++expected;
        }
        return true;
    });
    QVERIFY(inOrder);
    QCOMPARE(expected, qint64(records));
}

void TestAddressArchive::refusesToWriteOnceTheFileLeftItsPlace_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("operation"); // 0 append, 1 overwrite, 2 mark deleted
    QTest::newRow("deleted, then a save") << "deleted" << 0;
    QTest::newRow("moved away, then a change") << "moved" << 1;
    QTest::newRow("replaced by a copy, then a delete") << "replaced" << 2;
}

// A record written into a file that is no longer at the archive's path would go with it: lost
// when the program ends if it was deleted, missing from the archive the next start opens.
void TestAddressArchive::refusesToWriteOnceTheFileLeftItsPlace()
{
    QFETCH(QString, what);
    QFETCH(int, operation);
    AddressArchive archive;
    archive.open();
    AddressRecord record = recordNamed(QStringLiteral("first"));
    archive.append(record);
    const QByteArray before = fileBytes();
    if (what == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(kArchive));
    } else {
        QVERIFY(QFile::rename(kArchive, QStringLiteral("moved.salvi")));
        if (what == QLatin1String("replaced"))
            QVERIFY(QFile::copy(QStringLiteral("moved.salvi"), kArchive));
    }
    AddressRecord change = recordNamed(QStringLiteral("second"));
    try {
        switch (operation) {
        case 0:
            archive.append(change);
            break;
        case 1:
            archive.writeAt(0, change);
            break;
        default:
            archive.markDeleted(0, change);
            break;
        }
        QFAIL("wrote into a file that left its place");
    } catch (const ArchiveError &e) {
        QCOMPARE(e.kind(), ArchiveError::Displaced);
        QCOMPARE(e.path(), QDir::current().absoluteFilePath(kArchive));
    }
    QCOMPARE(QFile::exists(kArchive), what == QLatin1String("replaced"));
    if (what != QLatin1String("deleted")) {
        QFile moved(QStringLiteral("moved.salvi"));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), before);
    }
    if (what == QLatin1String("replaced"))
        QCOMPARE(fileBytes(), before);
}

void TestAddressArchive::writesInAWorkingFolderOfAnyName_data()
{
    QTest::addColumn<QByteArray>("folderName"); // the folder's name as the disk holds it
    QTest::newRow("accents and blanks") << QByteArray("Lavoro \xc3\xb9 \xc3\xa8");
    QTest::newRow("a Latin-1 name, not UTF-8") << QByteArray("Lavoro \xf9 \xe8");
}

// Every write checks that the file is still at the name it was opened by: that name must be the
// folder's own bytes, or each save in such a folder is refused as if the file had been moved.
void TestAddressArchive::writesInAWorkingFolderOfAnyName()
{
    QFETCH(QByteArray, folderName);
    const NativeFolder folder(m_dir->path(), folderName, {"indir.salvi"});
    QVERIFY(folder.isMade());
    const QByteArray file = folder.filePath("indir.salvi");
    QCOMPARE(::chdir(folder.path().constData()), 0);
    AddressArchive archive;
    archive.open();
    AddressRecord first = recordNamed(QStringLiteral("first"));
    AddressRecord second = recordNamed(QStringLiteral("second"));

    QCOMPARE(archive.append(first), 0);
    QCOMPARE(archive.append(second), 1);
    archive.writeAt(0, second);
    archive.markDeleted(1, first);
    archive.close();

    QByteArray expected = QByteArray(second.data(), 348).repeated(2);
    expected[349] = '*';
    struct stat info = {};
    QCOMPARE(::stat(file.constData(), &info), 0);
    QCOMPARE(qint64(info.st_size), qint64(expected.size()));
    QCOMPARE(fileBytes(), expected);
}

QTEST_GUILESS_MAIN(TestAddressArchive)
#include "tst_addressarchive.moc"

// A whole-file pass over the archive (MOSTRA, a pick) as the disk and other programs can meet
// it: reads that stop short, a page that cannot be read, records appended or cut off meanwhile.
#include "LiveRecords.h"
#include "WorkingFolder.h"
#include "archive/ArchiveCommands.h"

#include <QtTest>

#include <cerrno>
#include <dlfcn.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A disk that cannot read one page of the archive, or a file system whose reads stop short at one
// byte, as the system behaves: a read that reaches the place returns the bytes before it, and
// only a read that starts there fails with EIO.
struct ReadFault
{
    quint64 inode = 0; // 0: every read as the system does it
    qint64 at = 0;
    bool isError = false;
};
ReadFault g_fault;

using PreadFunction = ssize_t (*)(int, void *, size_t, off_t);

bool readsTheFaultyFile(int fd)
{
    struct stat info = {};
    return g_fault.inode != 0 && ::fstat(fd, &info) == 0 && quint64(info.st_ino) == g_fault.inode;
}

} // namespace

// Every pread of this program comes here first; the archive's library calls it too.
extern "C" ssize_t pread(int fd, void *buffer, size_t count, off_t offset)
{
    static const auto systemPread = reinterpret_cast<PreadFunction>(::dlsym(RTLD_NEXT, "pread"));
    if (readsTheFaultyFile(fd)) {
        if (g_fault.isError && offset >= g_fault.at && offset < g_fault.at + 4096) {
            errno = EIO;
            return -1;
        }
        if (offset < g_fault.at && offset + off_t(count) > g_fault.at)
            count = size_t(g_fault.at - offset);
    }
    return systemPread(fd, buffer, count, offset);
}

class TestArchivePass : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aReadThatStopsShortIsReadOn_data();
    void aReadThatStopsShortIsReadOn();
    void recordsAppendedMeanwhileAreRead();
    void aFileCutShortMeanwhileEndsThePass();

private:
    // Live records with RecordNumber "0", half a record after them when tail is set.
    void fill(qint64 records, bool tail = false);

    std::unique_ptr<WorkingFolder> m_dir;
    std::unique_ptr<AddressArchive> m_archive;
};

void TestArchivePass::init()
{
    m_dir = std::make_unique<WorkingFolder>();
    m_archive = std::make_unique<AddressArchive>();
    m_archive->open();
}

void TestArchivePass::cleanup()
{
    g_fault = {};
    m_archive.reset();
    m_dir.reset();
}

void TestArchivePass::fill(qint64 records, bool tail)
{
    AddressRecord record;
    record.setText(Field::DeletedMark, QStringLiteral(" "));
    record.setText(Field::RecordNumber, QStringLiteral("0"));
    QByteArray bytes;
    for (qint64 i = 0; i < records; ++i)
        bytes.append(record.data(), AddressRecord::kSize);
    if (tail)
        bytes.append(AddressRecord::kSize / 2, ' ');
    QFile file(m_archive->absolutePath());
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestArchivePass::aReadThatStopsShortIsReadOn_data()
{
    QTest::addColumn<qint64>("at"); // the byte where reads stop
    QTest::addColumn<bool>("isError"); // a page there that cannot be read
    QTest::addColumn<qint64>("recordsRead");

    QTest::newRow("reads that stop short in a record") << qint64(12388) << false << qint64(9000);
    QTest::newRow("reads that stop short in a later read")
        << qint64(5000 * 348 + 10) << false << qint64(9000);
    QTest::newRow("a disk error in the first read") << qint64(3 * 4096) << true << qint64(35);
    QTest::newRow("a disk error in a later read") << qint64(600 * 4096) << true << qint64(7062);
    QTest::newRow("a disk error on a record's first byte")
        << qint64(87 * 4096) << true << qint64(1024);
}

// MOSTRA keeps the lines found before a disk error; a pick, which must see the whole file to
// find the last match, reports it.
void TestArchivePass::aReadThatStopsShortIsReadOn()
{
    QFETCH(qint64, at);
    QFETCH(bool, isError);
    QFETCH(qint64, recordsRead);
    fill(9000);
    struct stat info = {};
    QCOMPARE(::stat(qPrintable(m_archive->absolutePath()), &info), 0);
    g_fault = {quint64(info.st_ino), at, isError};

    ArchiveCommands commands(*m_archive);
    RecordIndices live;
    try {
        commands.collectLiveRecords(live);
        QVERIFY2(!isError, "the disk error went unreported");
    } catch (const ArchiveError &e) {
        QVERIFY(isError);
        QCOMPARE(e.osError(), EIO);
    }
    QCOMPARE(live, upTo(recordsRead));
    if (isError)
        QVERIFY_THROWS_EXCEPTION(ArchiveError, commands.findByIdentifier(QStringLiteral("0")));
    else
        QVERIFY(commands.findByIdentifier(QStringLiteral("0")));
}

// The count is asked again as the pass goes: records another copy of the program saves while
// the file is read are read too, and half a record at the end is none.
void TestArchivePass::recordsAppendedMeanwhileAreRead()
{
    fill(9000, true);
    AddressArchive other;
    other.open();
    AddressRecord record;
    qint64 visited = 0;
    bool inOrder = true;
    bool appended = false;
    m_archive->scanChunks([&](qint64 first, const char *, qint64 count) {
        inOrder = inOrder && first == visited;
        visited += count;
        if (!appended) {
            appended = true;
            for (int i = 0; i < 5; ++i)
                other.append(record);
        }
        return true;
    });
    QVERIFY(inOrder);
    QCOMPARE(visited, qint64(9005));
    QCOMPARE(record.text(Field::RecordNumber), QStringLiteral("9004"));
}

void TestArchivePass::aFileCutShortMeanwhileEndsThePass()
{
    fill(9000);
    const QByteArray name = QFile::encodeName(m_archive->absolutePath());
    qint64 visited = 0;
    int cut = -1;
    m_archive->scanChunks([&](qint64, const char *, qint64 count) {
        if (visited == 0)
            cut = ::truncate(name.constData(), 5000 * 348 + 100);
        visited += count;
        return true;
    });
    QCOMPARE(cut, 0);
    QCOMPARE(visited, qint64(5000));
}

QTEST_GUILESS_MAIN(TestArchivePass)
#include "tst_archivepass.moc"

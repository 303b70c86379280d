#include "WorkingFolder.h"
#include "archive/ParallelPass.h"

#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <new>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using Indices = std::vector<qint64>;

Indices upTo(qint64 end)
{
    Indices all;
    for (qint64 i = 0; i < end; ++i)
        all.push_back(i);
    return all;
}

// What one pass handed to take(): each part's indices, in the order the parts came.
struct Pass
{
    std::vector<Indices> parts;

    Indices all() const
    {
        Indices joined;
        for (const Indices &part : parts)
            joined.insert(joined.end(), part.begin(), part.end());
        return joined;
    }
};

class ThrownAt : public std::runtime_error
{
public:
    ThrownAt() : std::runtime_error("stop") { }
};

// A disk that cannot read one page of the archive, or a file system whose reads stop short at one
// byte, as the system behaves: a read that reaches the place returns the bytes before it, and
// only a read that starts there fails with EIO. Set before a pass, read by its threads.
struct ReadFault
{
    quint64 inode = 0; // 0: every read as the system does it
    qint64 at = 0;
    bool isError = false;
};
ReadFault g_fault;

// How many allocations of the program go through before one fails; 0: none fails.
std::atomic<int> g_allocationsBeforeFailure {0};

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
        if (offset < g_fault.at && qint64(offset + count) > g_fault.at)
            count = size_t(g_fault.at - offset);
    }
    return systemPread(fd, buffer, count, offset);
}

// Every allocation of the program comes here, so that a test can run out of memory at one.
void *operator new(std::size_t size)
{
    int left = g_allocationsBeforeFailure.load();
    while (left > 0 && !g_allocationsBeforeFailure.compare_exchange_weak(left, left - 1)) { }
    if (left == 1)
        throw std::bad_alloc();
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

class TestParallelPass : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyRecordOnceInOrder_data();
    void everyRecordOnceInOrder();
    void aFailureKeepsWhatCameBefore_data();
    void aFailureKeepsWhatCameBefore();
    void recordsAppendedMeanwhileComeLast();
    void aReadThatStopsShortIsReadOn_data();
    void aReadThatStopsShortIsReadOn();
    void runningOutOfMemoryRaisesBadAlloc();
    void partsForTheLength();

private:
    void fill(qint64 records, qint64 extraBytes = 0);
    // Runs a pass that collects the indices; visit may act on each index first.
    Pass collect(int parts, const std::function<void(qint64)> &onIndex = {});

    std::unique_ptr<WorkingFolder> m_dir;
    std::unique_ptr<AddressArchive> m_archive;
};

void TestParallelPass::init()
{
    m_dir = std::make_unique<WorkingFolder>();
    m_archive = std::make_unique<AddressArchive>();
    m_archive->open();
}

void TestParallelPass::cleanup()
{
    m_archive.reset();
    m_dir.reset();
}

void TestParallelPass::fill(qint64 records, qint64 extraBytes)
{
    QFile file(m_archive->absolutePath());
    QVERIFY(file.open(QIODevice::Append));
    QVERIFY(file.write(QByteArray(records * AddressRecord::kSize + extraBytes, ' ')) >= 0);
}

Pass TestParallelPass::collect(int parts, const std::function<void(qint64)> &onIndex)
{
    Pass pass;
    ParallelPass::run<Indices>(
        *m_archive,
        [&onIndex](Indices &part, qint64 first, const char *, qint64 count) {
            for (qint64 i = first; i < first + count; ++i) {
                if (onIndex)
                    onIndex(i);
                part.push_back(i);
            }
        },
        [&pass](Indices &&part) { pass.parts.push_back(std::move(part)); }, parts);
    return pass;
}

void TestParallelPass::everyRecordOnceInOrder_data()
{
    QTest::addColumn<qint64>("records");
    QTest::addColumn<qint64>("tailBytes");
    QTest::addColumn<int>("parts");

    QTest::newRow("empty archive, three parts") << qint64(0) << qint64(0) << 3;
    QTest::newRow("fewer records than parts") << qint64(2) << qint64(0) << 5;
    QTest::newRow("one part") << qint64(9000) << qint64(0) << 1;
    QTest::newRow("parts of unequal length") << qint64(9001) << qint64(0) << 4;
    QTest::newRow("half a record at the end is not one") << qint64(9000) << qint64(174) << 3;
}

void TestParallelPass::everyRecordOnceInOrder()
{
    QFETCH(qint64, records);
    QFETCH(qint64, tailBytes);
    QFETCH(int, parts);
    fill(records, tailBytes);
    const Pass pass = collect(parts);
    QCOMPARE(pass.all(), upTo(records));
    QCOMPARE(int(pass.parts.size()), parts + 1); // the last is for records appended meanwhile
    QVERIFY(pass.parts.back().empty());
}

void TestParallelPass::aFailureKeepsWhatCameBefore_data()
{
    QTest::addColumn<qint64>("failingAt");

    QTest::newRow("in the first part") << qint64(10);
    QTest::newRow("in the middle of a later part") << qint64(6500);
    QTest::newRow("on the last record") << qint64(8999);
}

void TestParallelPass::aFailureKeepsWhatCameBefore()
{
    QFETCH(qint64, failingAt);
    fill(9000);
    Pass taken;
    try {
        ParallelPass::run<Indices>(
            *m_archive,
            [failingAt](Indices &part, qint64 first, const char *, qint64 count) {
                for (qint64 i = first; i < first + count; ++i) {
                    if (i == failingAt)
                        throw ThrownAt();
                    part.push_back(i);
                }
            },
            [&taken](Indices &&part) { taken.parts.push_back(std::move(part)); }, 4);
        QFAIL("the pass went through");
    } catch (const ThrownAt &) {
    }
    // Exactly the records before the failure, as a pass in one thread would have left them.
    QCOMPARE(taken.all(), upTo(failingAt));
}

void TestParallelPass::recordsAppendedMeanwhileComeLast()
{
    fill(9000);
    AddressArchive other;
    other.open();
    AddressRecord record;
    bool appended = false;
    const Pass pass = collect(3, [&](qint64 index) {
        if (index == 0 && !appended) { // on the calling thread, while the other parts run
            appended = true;
            for (int i = 0; i < 5; ++i)
                other.append(record);
        }
    });
    QCOMPARE(pass.all(), upTo(9005));
    QCOMPARE(pass.parts.back(), (Indices {9000, 9001, 9002, 9003, 9004}));
}

void TestParallelPass::aReadThatStopsShortIsReadOn_data()
{
    QTest::addColumn<qint64>("at"); // the byte where reads stop
    QTest::addColumn<bool>("isError"); // a page there that cannot be read
    QTest::addColumn<qint64>("recordsRead");

    QTest::newRow("reads that stop short in a record") << qint64(12388) << false << qint64(9000);
    QTest::newRow("reads that stop short in a later part")
        << qint64(5000 * 348 + 10) << false << qint64(9000);
    QTest::newRow("a disk error in the first read") << qint64(3 * 4096) << true << qint64(35);
    QTest::newRow("a disk error in the middle of a later part")
        << qint64(600 * 4096) << true << qint64(7062);
    QTest::newRow("a disk error on a record's first byte")
        << qint64(87 * 4096) << true << qint64(1024);
}

void TestParallelPass::aReadThatStopsShortIsReadOn()
{
    QFETCH(qint64, at);
    QFETCH(bool, isError);
    QFETCH(qint64, recordsRead);
    fill(9000);
    struct stat info = {};
    QCOMPARE(::stat(qPrintable(m_archive->absolutePath()), &info), 0);
    g_fault = {quint64(info.st_ino), at, isError};
    const auto noFault = qScopeGuard([] { g_fault = {}; });
    Pass taken;
    try {
        ParallelPass::run<Indices>(
            *m_archive,
            [](Indices &part, qint64 first, const char *, qint64 count) {
                for (qint64 i = first; i < first + count; ++i)
                    part.push_back(i);
            },
            [&taken](Indices &&part) { taken.parts.push_back(std::move(part)); }, 4);
        QVERIFY2(!isError, "the disk error went unreported");
    } catch (const ArchiveError &e) {
        QVERIFY(isError);
        QCOMPARE(e.osError(), EIO);
    }
    QCOMPARE(taken.all(), upTo(recordsRead));
}

// Wherever the memory runs out, creating a helper included, the pass raises bad_alloc.
void TestParallelPass::runningOutOfMemoryRaisesBadAlloc()
{
    fill(9000);
    for (int failing = 1;; ++failing) {
        g_allocationsBeforeFailure = failing;
        try {
            QCOMPARE(collect(4).all(), upTo(9000));
        } catch (const std::bad_alloc &) {
            continue;
        }
        if (g_allocationsBeforeFailure.exchange(0) > 0)
            break; // the pass made fewer allocations than that
    }
}

void TestParallelPass::partsForTheLength()
{
    QCOMPARE(ParallelPass::partsFor(0), 1);
    QCOMPARE(ParallelPass::partsFor(1000), 1);
    const int most = ParallelPass::partsFor(AddressArchive::kMaxRecords);
    QVERIFY(most >= 1 && most <= 6);
    QCOMPARE(most > 1, std::thread::hardware_concurrency() > 1);
}

QTEST_GUILESS_MAIN(TestParallelPass)
#include "tst_parallelpass.moc"

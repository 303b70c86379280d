#include "ChildKill.h"
#include "FileBytes.h"
#include "OffsetTexts.h"
#include "alignment/AlignmentStore.h"

#include <QtTest>

#include <csignal>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QStringList kOldValues = {"15", "20", "0", "5"};
const QByteArray kOldBytes = "[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5\r\n";
const QStringList kNewValues = {"600", "650", "600", "650"};
const QByteArray kNewBytes = "[ALLINEA]\r\nEDIT1=600\r\nEDIT2=650\r\nEDIT3=600\r\nEDIT4=650\r\n";
constexpr int kKills = 50;

QStringList strayFiles(const QString &folder)
{
    QStringList names
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(AlignmentStore::kFileName);
    return names;
}

// Child: saves the new and the old values by turns, writing one byte to the pipe after each
// save, until it is killed.
[[noreturn]] void saveForEver(const QString &folder, int pipe)
{
    const AlignmentStore store(folder);
    for (unsigned i = 0;; ++i) {
        try {
            store.save(settingsOf(i % 2 == 0 ? kNewValues : kOldValues));
        } catch (const PlinaroError &) {
            ::_exit(3);
        }
        if (::write(pipe, "s", 1) != 1)
            ::_exit(4);
    }
}

// Set in a child that is to die once the new text is written and synced, before it takes the
// old file's name.
bool g_killBeforeRename = false;

} // namespace

extern "C" int rename(const char *from, const char *to)
{
    static const auto systemRename
        = reinterpret_cast<int (*)(const char *, const char *)>(::dlsym(RTLD_NEXT, "rename"));
    if (g_killBeforeRename)
        ::raise(SIGKILL);
    return systemRename(from, to);
}

class TestAlignmentInterrupted : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void killedBetweenWriteAndReplace();
    void killedAtRandomMoments();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString iniPath() const { return AlignmentStore(m_dir->path()).location().savePath(); }
};

void TestAlignmentInterrupted::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(kOldBytes), kOldBytes.size());
}

void TestAlignmentInterrupted::killedBetweenWriteAndReplace()
{
    const QString folder = m_dir->path();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const AlignmentStore store(folder);
        g_killBeforeRename = true;
        try {
            store.save(settingsOf(kNewValues));
        } catch (const PlinaroError &) {
            ::_exit(3);
        }
        ::_exit(0); // the save never renamed
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
             "the child was not killed in the save");

    QCOMPARE(fileBytes(iniPath()), kOldBytes);
    const AlignmentStore store(folder);
    QCOMPARE(valuesOf(store.load()), kOldValues);
    // Whatever the dead save left behind does not stand in the way of the next one.
    const QStringList strays = strayFiles(folder);
    store.save(settingsOf(kNewValues));
    QCOMPARE(fileBytes(iniPath()), kNewBytes);
    QCOMPARE(valuesOf(store.load()), kNewValues);
    QCOMPARE(strayFiles(folder), strays);
}

void TestAlignmentInterrupted::killedAtRandomMoments()
{
    const QString folder = m_dir->path();
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int newCount = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // At least one save is done before the kill.
        QVERIFY2(
            killedAtRandomMoment([&folder](int pipe) { saveForEver(folder, pipe); }, random, 3000u),
            qPrintable(QString("seed %1").arg(seed)));

        const QByteArray bytes = fileBytes(iniPath());
        QVERIFY2(
            bytes == kOldBytes || bytes == kNewBytes,
            qPrintable(QString("seed %1, kill %2: %3").arg(seed).arg(kill).arg(bytes.toHex())));
        const QStringList loaded = valuesOf(AlignmentStore(folder).load());
        QCOMPARE(loaded, bytes == kNewBytes ? kNewValues : kOldValues);
        newCount += bytes == kNewBytes;
    }
    qInfo("%d kills: %d left the new values, %d the old; %lld stray files", kKills, newCount,
          kKills - newCount, static_cast<long long>(strayFiles(folder).size()));
}

QTEST_GUILESS_MAIN(TestAlignmentInterrupted)
#include "tst_alignmentinterrupted.moc"

/*
 * Tests how AlignmentStore loads and saves four offsets kept as EDIT1 to EDIT4 in the [ALLINEA]
 * section of an ini file. The load tests lay down raw bytes and compare the values read, while the
 * save tests compare whole files and folder listings, so that stray changes and leftover temporary
 * files show. Failure tests provoke real system errors, such as a size limit or a full or
 * read-only tmpfs, and check the cause that SettingsError carries. Where permission bits matter,
 * the save runs in a forked child that first gives up root. The program also defines its own
 * fsync, which notes folder syncs in a global list while g_watchedFile names a file.
 */
#include "DiskLimits.h"
#include "FileBytes.h"
#include "OffsetTexts.h"
#include "alignment/AlignmentStore.h"
#include "alignment/IniFile.h"

#include <QtTest>

#include <csignal>
#include <dlfcn.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Lets a FileFailure be stored in a QVariant, which is how a data table's column hands it to
// QFETCH.
Q_DECLARE_METATYPE(FileFailure)

// How QCOMPARE shows a cause that differs.
char *toString(const FileFailure &failure)
{
    // QtTest frees the returned text with delete[], so it must be a qstrdup copy and not a pointer
    // into the temporary QByteArray.
    return qstrdup(QByteArray("kind " + QByteArray::number(int(failure.kind)) + ", errno "
                              + QByteArray::number(failure.osError))
                       .constData());
}

namespace {

// What a load gives for a key that is missing, as opposed to a key present with nothing after the
// equals sign, which gives an empty string.
const QString kDefault = QStringLiteral("default value");

// Every fsync of a folder made while a test watches a file is noted with what the file held at
// that moment, so the test can tell whether the folder went to the disk once the new file had
// taken the name.
struct FolderSync
{
    // Device and inode together identify the folder whatever path or descriptor it was opened
    // through, so they can be compared with a later stat of the same folder.
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray watchedBytes;
};
// Empty means that nothing is watched: fsync then passes straight through and the list below stays
// as it was.
QString g_watchedFile;
std::vector<FolderSync> g_folderSyncs;

// A file of about size bytes of text lines that are neither a section nor a key.
QByteArray filler(qsizetype size)
{
    // Whole lines are added until size is reached, so the result can run past size by up to one
    // line less a byte; the reserve leaves room for that. The text holds no bracket and no equals
    // sign.
    const QByteArray line = "just some text that is neither a section nor a key\r\n";
    QByteArray bytes;
    bytes.reserve(size + line.size());
    while (bytes.size() < size)
        bytes += line;
    return bytes;
}

const QStringList kResetValues = {"15", "20", "20", "20"};
// EDIT3 and EDIT4 differ from the reset values (0 and 5 against 20 and 20), so a file left alone
// cannot be mistaken for one that was saved over with the reset values.
const QByteArray kStored = "[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5\r\n";
const QStringList kStoredValues = {"15", "20", "0", "5"};

// Someone the permission bits bind, as the test runs it when it runs as root.
struct User
{
    uid_t uid = 65534; // nobody
    gid_t gid = 65534;
    // Supplementary groups. Left empty, they make the child drop those it inherited from root,
    // which could otherwise still open a file through its group bits.
    std::vector<gid_t> groups;
};

// Saves in a child process that, when the test runs as root, becomes the user first. Gives the
// cause the save failed with, or nothing when it was done; a child that could not tell gives
// errno -1, which no save fails with.
std::optional<FileFailure> failureOfSaveAs(const User &user, const AlignmentStore &store,
                                           const AlignmentSettings &settings
                                           = AlignmentSettings::resetValues())
{
    // The child's exit status has no room for a FileFailure, so the cause comes back through this
    // pipe and the status tells whether there is one to read.
    int fds[2] = {-1, -1};
    const FileFailure untold {FileFailure::Kind::System, -1};
    if (::pipe(fds) != 0)
        return untold;
    // Giving up root cannot be undone within a process, so it happens in a child and the test
    // itself keeps its rights for the rows that follow.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The order matters: groups first, then the group, then the user. Once the user ID is no
        // longer root's, the process may not change its groups any more. Setting the real,
        // effective and saved IDs leaves no way back to root.
        if (::geteuid() == 0
            && (::setgroups(user.groups.size(), user.groups.data()) != 0
                || ::setresgid(user.gid, user.gid, user.gid) != 0
                || ::setresuid(user.uid, user.uid, user.uid) != 0))
            ::_exit(3);
        // Exit codes: 0 saved, 1 failed with the cause written to the pipe, 2 another exception, 3
        // could not become the user, 4 the cause was not written whole. The child leaves through
        // _exit so that it runs none of the exit handlers and flushes none of the buffers it
        // copied from the test process.
        try {
            store.save(settings);
        } catch (const SettingsError &e) {
            const FileFailure failure = e.failure();
            ::_exit(::write(fds[1], &failure, sizeof failure) == sizeof failure ? 1 : 4);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its own write end, so when the child saves without writing anything
    // this read ends with 0 bytes instead of waiting for ever. The cause travels as raw bytes,
    // which works because both ends are the same program image.
    FileFailure failure;
    const bool told = ::read(fds[0], &failure, sizeof failure) == sizeof failure;
    ::close(fds[0]);
    // Collects the child, which would otherwise remain a zombie. Starting from -1 keeps a failed
    // waitpid from looking like a clean exit with status 0.
    int status = -1;
    ::waitpid(pid, &status, 0);
    // Accepts exit 0, or exit 1 together with a whole cause. A signal, a code of 2 or more, or a 1
    // with a short read counts as untold, so that a broken set-up is not taken for a result of the
    // save.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1 || (WEXITSTATUS(status) == 1 && !told)) {
        qWarning("the saving process ended with status %d", status);
        return untold;
    }
    if (WEXITSTATUS(status) == 0)
        return std::nullopt;
    return failure;
}

// Gives the file to the user when the test runs as root, so that the user's permission bits are
// the ones that count.
bool giveTo(const User &user, const QString &path, QFile::Permissions permissions)
{
    // lchown changes a link itself and not the file it leads to. Without root the file already
    // belongs to the user running the test, so there is nothing to hand over.
    if (::geteuid() == 0 && ::lchown(QFile::encodeName(path).constData(), user.uid, user.gid) != 0)
        return false;
    // Setting permissions follows a link and would change its target, so a link is left as it is
    // and reported as done.
    return QFileInfo(path).isSymLink() || QFile::setPermissions(path, permissions);
}

} // namespace

// Takes the place of the C library's fsync for the whole process: a symbol the executable exports
// is found before the library's own, so calls made by the store arrive here too. The real sync
// still runs and its result is returned unchanged.
extern "C" int fsync(int fd)
{
    // RTLD_NEXT looks for the next definition after this one, which is the C library's; a plain
    // lookup by name could find this function again and recurse. The static keeps the address
    // after the first call.
    static const auto systemFsync = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat status
    {
    };
    // Syncs of ordinary files are left out, since the test asks about the folder. The watched file
    // is read before the real sync starts, so the note holds what its name led to when the folder
    // was sent to the disk.
    if (!g_watchedFile.isEmpty() && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
        g_folderSyncs.push_back({status.st_dev, status.st_ino, fileBytes(g_watchedFile)});
    return systemFsync(fd);
}

// QtTest runs a test once for each row of its _data slot and calls init() before each of those
// runs, so a row starts in an empty folder of its own and may leave files, links or pipes behind.
class TestAlignmentStore : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loadReadsLikeAProfileReader_data();
    void loadReadsLikeAProfileReader();
    void loadTreatsAnUnreadableNameAsMissing_data();
    void loadTreatsAnUnreadableNameAsMissing();

    void saveWritesExactlyTheSection_data();
    void saveWritesExactlyTheSection();
    void saveRoundTripsOddValues_data();
    void saveRoundTripsOddValues();
    void failedSaveLeavesTheOldFile_data();
    void failedSaveLeavesTheOldFile();
    void saveOnASmallDisk_data();
    void saveOnASmallDisk();
    void saveOnAFullDiskSaysSo();
    void readsAndSavesTheUsersFileFirst_data();
    void readsAndSavesTheUsersFileFirst();
    void saveSyncsTheFolderOnceTheNewFileIsNamed_data();
    void saveSyncsTheFolderOnceTheNewFileIsNamed();
    void refusesValuesTheFileCannotHold_data();
    void refusesValuesTheFileCannotHold();

private:
    // Owns the row's folder; replacing or destroying the object removes the folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->path(); }
    // Asks the store where it would save instead of spelling out the path, so that the tests put
    // their file where the code under test looks for it.
    QString iniPath() const { return AlignmentStore(folder()).location().savePath(); }
};

void TestAlignmentStore::init()
{
    // Makes the new folder and lets go of the one from the row before. If the folder cannot be
    // made, the QVERIFY below fails and QtTest does not run the test function.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Rows pair the raw bytes of a file with the four values a load must give. Together they fix the
// reading rules: line ends, blanks, quotes, letter case, duplicates, the Windows-1252 encoding,
// and damaged or very large input.
void TestAlignmentStore::loadReadsLikeAProfileReader_data()
{
    QTest::addColumn<QByteArray>("contents"); // a null array: no file at all
    QTest::addColumn<QStringList>("expected");

    const QStringList defaults = {kDefault, kDefault, kDefault, kDefault};
    // Makes 64 blocks of 256 bytes. As 7 is odd, i * 7 runs through all 256 byte values within a
    // block, and i / 256 shifts the order from block to block: i = 0 gives 0, i = 1 gives 7, i =
    // 256 gives 1793, cut to 1.
    QByteArray binary;
    for (int i = 0; i < 64 * 256; ++i)
        binary += char(i * 7 + i / 256);
    // Puts a line of NULs before the section and a line with NULs around an equals sign before
    // EDIT3. The lengths 13 and 6 are given because a QByteArray made from a plain literal ends at
    // its first NUL.
    QByteArray withNuls = kStored;
    withNuls.replace("EDIT3=0", QByteArray("\0\0=\0\r\nEDIT3=0", 13))
        .prepend(QByteArray("\0\0\0\0\r\n", 6));
    // Far above the 2047 characters that a loaded value is cut to in the rows below.
    const QByteArray longValue(100000, '7');

    // QByteArray() is null and QByteArray("") is empty but not null; the test writes a file for
    // the second and none for the first.
    QTest::newRow("missing file") << QByteArray() << defaults;
    QTest::newRow("empty file") << QByteArray("") << defaults;
    QTest::newRow("all four keys, CR LF") << kStored << kStoredValues;
    QTest::newRow("LF line ends") << QByteArray(kStored).replace("\r\n", "\n") << kStoredValues;
    QTest::newRow("lone CR line ends")
        << QByteArray(kStored).replace("\r\n", "\r") << kStoredValues;
    QTest::newRow("no line end after the last key")
        << QByteArray("[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5") << kStoredValues;
    QTest::newRow("missing key") << QByteArray("[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT4=5\r\n")
                                 << QStringList {"15", "20", kDefault, "5"};
    // EDIT1 is there with nothing after it and gives an empty string, while the absent EDIT3 and
    // EDIT4 give the default.
    QTest::newRow("empty value") << QByteArray("[ALLINEA]\r\nEDIT1=\r\nEDIT2=20\r\n")
                                 << QStringList {"", "20", kDefault, kDefault};
    QTest::newRow("value of blanks only") << QByteArray("[ALLINEA]\r\nEDIT1= \t \r\n")
                                          << QStringList {"", kDefault, kDefault, kDefault};
    QTest::newRow("lower-case section and keys")
        << QByteArray("[allinea]\r\nedit1=15\r\nedit2=20\r\nedit3=0\r\nedit4=5\r\n")
        << kStoredValues;
    QTest::newRow("mixed-case section and keys")
        << QByteArray("[AllInea]\r\nEdit1=15\r\neDIT2=20\r\nEDit3=0\r\nediT4=5\r\n")
        << kStoredValues;
    QTest::newRow("blanks around names and values")
        << QByteArray("  [ ALLINEA ]  \r\n  EDIT1 =  15 \r\n\tEDIT2\t=\t20\t\r\nEDIT3 = 0\r\n"
                      " EDIT4=5   \r\n")
        << kStoredValues;
    QTest::newRow("blanks inside a value stay")
        << QByteArray("[ALLINEA]\r\nEDIT1= 1  5 \r\n")
        << QStringList {"1  5", kDefault, kDefault, kDefault};
    QTest::newRow("value with a comma") << QByteArray("[ALLINEA]\r\nEDIT1=1,2\r\nEDIT2=,\r\n")
                                        << QStringList {"1,2", ",", kDefault, kDefault};
    QTest::newRow("equals, semicolons and inner quotes are ordinary")
        << QByteArray("[ALLINEA]\r\nEDIT1=1\"5\r\nEDIT2=a=b\r\nEDIT3=5 ; note\r\nEDIT4=\"5'\r\n")
        << QStringList {"1\"5", "a=b", "5 ; note", "\"5'"};
    // Blanks are trimmed before the quotes go, so ' 20 ' keeps its inner blanks. One pair is
    // removed and no more: two quotes on either side of 0 leave one on either side, and a bare
    // pair leaves an empty value.
    QTest::newRow("one pair of quotes around a value is dropped")
        << QByteArray(
               "[ALLINEA]\r\nEDIT1=\"15\"\r\nEDIT2 = ' 20 ' \r\nEDIT3=\"\"0\"\"\r\nEDIT4=\"\"\r\n")
        << QStringList {"15", " 20 ", "\"0\"", ""};
    // The same character is both first and last here, so dropping a pair must ask for at least two
    // characters.
    QTest::newRow("a lone quote stays") << QByteArray("[ALLINEA]\r\nEDIT1=\"\r\nEDIT2='\r\n")
                                        << QStringList {"\"", "'", kDefault, kDefault};
    // The bytes E0, E8 and 80 give the two letters and the euro sign. Windows-1252 assigns no
    // character to 81, and it loads as the control character U+0081, so the byte is not lost.
    QTest::newRow("Windows-1252 letters")
        << QByteArray("[ALLINEA]\r\nEDIT1=\xe0\xe8\x80\x81\r\n")
        << QStringList {QString::fromUtf8("àè€\u0081"), kDefault, kDefault, kDefault};
    // The next header ends the section: EDIT3 and EDIT4 under [MORE] do not fill the gaps left in
    // [ALLINEA], and the keys of [OTHER] before it do not count either.
    QTest::newRow("other sections around it")
        << QByteArray("[OTHER]\r\nEDIT1=99\r\nEDIT4=99\r\n[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\n"
                      "[MORE]\r\nEDIT3=99\r\nEDIT4=99\r\n")
        << QStringList {"15", "20", kDefault, kDefault};
    // The whole section name must match. A longer name does not, and while blanks next to the
    // brackets are dropped, one inside the name makes it another name.
    QTest::newRow("keys only in another section")
        << QByteArray("[ALLINEAX]\r\nEDIT1=15\r\n[ ALLI NEA]\r\nEDIT2=20\r\n") << defaults;
    QTest::newRow("duplicate keys: the first wins")
        << QByteArray("[ALLINEA]\r\nEDIT1=15\r\nedit1=99\r\nEDIT1=\r\nEDIT2=20\r\nEDIT2=99\r\n")
        << QStringList {"15", "20", kDefault, kDefault};
    // The second [allinea] is not merged into the first: its EDIT2=99 is ignored although the
    // first section has no EDIT2.
    QTest::newRow("duplicate sections: the first wins")
        << QByteArray("[ALLINEA]\r\nEDIT1=15\r\n[OTHER]\r\n[allinea]\r\nEDIT1=99\r\nEDIT2=99\r\n")
        << QStringList {"15", kDefault, kDefault, kDefault};
    QTest::newRow("no section") << QByteArray("EDIT1=15\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5\r\n")
                                << defaults;
    QTest::newRow("keys outside any section do not count")
        << QByteArray("EDIT1=99\r\nEDIT2=99\r\n[ALLINEA]\r\nEDIT1=15\r\n")
        << QStringList {"15", kDefault, kDefault, kDefault};
    // An EDIT1 without an equals sign is no key, so it does not use up the rule that the first one
    // wins. The unclosed bracket does not end the section either, or the EDIT1=15 after it would
    // be missed.
    QTest::newRow("lines that are neither section nor key are skipped")
        << QByteArray("garbage\r\n[ALLINEA]\r\nEDIT1\r\n;EDIT2=99\r\n[unclosed\r\n=99\r\n"
                      "EDIT1=15\r\n\r\n   \r\nEDIT2=20\r\n")
        << QStringList {"15", "20", kDefault, kDefault};
    QTest::newRow("text after the closing bracket")
        << QByteArray("[ALLINEA] ; offsets\r\nEDIT1=15\r\n")
        << QStringList {"15", kDefault, kDefault, kDefault};
    QTest::newRow("binary") << binary << defaults;
    QTest::newRow("NUL bytes around the keys") << withNuls << kStoredValues;
    QTest::newRow("10 MB of lines before the section")
        << filler(10 << 20) + kStored << kStoredValues;
    QTest::newRow("10 MB line with no line break") << QByteArray(10 << 20, 'x') << defaults;
    // The value stops at 2047 characters and the rest of its line is passed over, so EDIT2 on the
    // next line is still found.
    QTest::newRow("very long value is cut")
        << "[ALLINEA]\r\nEDIT1=" + longValue + "\r\nEDIT2=20\r\n"
        << QStringList {QString(2047, QLatin1Char('7')), "20", kDefault, kDefault};
    QTest::newRow("very long lines around the keys")
        << "[ALLINEA]\r\n" + longValue + "\r\nEDIT1=15\r\n" + longValue + "=1\r\nEDIT2=20\r\n"
        << QStringList {"15", "20", kDefault, kDefault};
}

void TestAlignmentStore::loadReadsLikeAProfileReader()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, expected);
    // With a null array nothing is written, and the load meets a folder without the file.
    if (!contents.isNull())
        QVERIFY(writeFileBytes(iniPath(), contents));
    QCOMPARE(valuesOf(AlignmentStore(folder()).load()), expected);
}

void TestAlignmentStore::loadTreatsAnUnreadableNameAsMissing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a dangling link") << "link";
    QTest::newRow("a pipe") << "pipe";
}

// The name exists in the folder in all three cases but holds no file to read, and the load must
// return four defaults without throwing or hanging.
void TestAlignmentStore::loadTreatsAnUnreadableNameAsMissing()
{
    QFETCH(QString, kind);
    const QByteArray path = QFile::encodeName(iniPath());
    if (kind == "folder")
        QVERIFY(QDir().mkpath(iniPath() + "/inside"));
    else if (kind == "link")
        QVERIFY(QFile::link(folder() + "/nowhere", iniPath()));
    else
        QCOMPARE(::mkfifo(path.constData(), 0600), 0); // reading it would wait for a writer
    QCOMPARE(valuesOf(AlignmentStore(folder()).load()),
             QStringList({kDefault, kDefault, kDefault, kDefault}));
}

// Rows give the file before, the values saved and the exact bytes expected. In the row with other
// sections, [allinea] moves to the top as [ALLINEA] with the four offsets, its EDIT9 follows them,
// its old EDIT1 is replaced, and the EDIT2 under [MORE] stays as it was.
void TestAlignmentStore::saveWritesExactlyTheSection_data()
{
    QTest::addColumn<QByteArray>("before"); // a null array: no file at all
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray reset = "[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=20\r\nEDIT4=20\r\n";
    QTest::newRow("reset values, no file before")
        << QByteArray() << valuesOf(AlignmentSettings::resetValues()) << reset;
    QTest::newRow("over the old values")
        << kStored << valuesOf(AlignmentSettings::resetValues()) << reset;
    // Another program's sections, or a later version's keys, are not the offsets' save to drop.
    QTest::newRow("other keys and sections kept, the offsets first")
        << QByteArray("[OTHER]\r\nA=1\r\n[allinea]\r\nEDIT9=9\r\nEDIT1=1\r\n[MORE]\r\nEDIT2=2\r\n")
        << valuesOf(AlignmentSettings::resetValues())
        << reset + "EDIT9=9\r\n[OTHER]\r\nA=1\r\n[MORE]\r\nEDIT2=2\r\n";
    // The single blank in EDIT2 is written out as it is; it is the load that trims blanks, not the
    // save.
    QTest::newRow("empty values and blanks")
        << QByteArray() << QStringList {"", " ", "600", "650"}
        << QByteArray("[ALLINEA]\r\nEDIT1=\r\nEDIT2= \r\nEDIT3=600\r\nEDIT4=650\r\n");
    // The reverse of the loading row: the euro sign becomes byte 80 and U+0081 becomes 81. The
    // text that stands for a missing key is written like any other value.
    QTest::newRow("Windows-1252 bytes")
        << QByteArray() << QStringList {QString::fromUtf8("à€"), "1,2", "default value", "\u0081"}
        << QByteArray(
               "[ALLINEA]\r\nEDIT1=\xe0\x80\r\nEDIT2=1,2\r\nEDIT3=default value\r\nEDIT4=\x81\r\n");
}

void TestAlignmentStore::saveWritesExactlyTheSection()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, values);
    QFETCH(QByteArray, expected);
    if (!before.isNull())
        QVERIFY(writeFileBytes(iniPath(), before));
    AlignmentStore(folder()).save(settingsOf(values));
    QCOMPARE(fileBytes(iniPath()), expected);
    // Lists the folder to show that the file is there under its own name and that nothing else,
    // such as a temporary file, was left beside it.
    QCOMPARE(entriesOf(folder()), QStringList {AlignmentStore::kFileName});
}

void TestAlignmentStore::saveRoundTripsOddValues_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("comma") << "1,2"
                           << "1,2";
    QTest::newRow("blanks around a sign are lost, as in any profile file") << " -5 "
                                                                           << "-5";
    // The euro sign and the Y with diaeresis have a byte in Windows-1252 but none in Latin-1, so
    // the row fails if the two encodings are mixed up.
    QTest::newRow("accented letters")
        << QString::fromUtf8("àèéìòù€ŸÆ") << QString::fromUtf8("àèéìòù€ŸÆ");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("the missing-value text") << kDefault << kDefault;
    // The text looks like a header, but on disk it follows EDIT1= and so does not start the line.
    // Its quotes do not enclose the whole value, so none are dropped on loading.
    QTest::newRow("brackets, equals and quotes") << "[x]=\"y\";"
                                                 << "[x]=\"y\";";
    QTest::newRow("hexadecimal") << "$1F"
                                 << "$1F";
}

void TestAlignmentStore::saveRoundTripsOddValues()
{
    QFETCH(QString, saved);
    QFETCH(QString, loaded);
    const AlignmentStore store(folder());
    // The odd value goes into EDIT1 and EDIT3 with plain letters after each, so a value that
    // spills into the next key shows up there.
    store.save(settingsOf({saved, "a", saved, "b"}));
    QCOMPARE(valuesOf(store.load()), QStringList({loaded, "a", loaded, "b"}));
}

// Each row names a way to make the save fail and the cause it must report. The read-only file has
// a kind of its own, while the others carry the system's errno.
void TestAlignmentStore::failedSaveLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<FileFailure>("failure");
    QTest::newRow("folder path whose parent is a file")
        << "parent is a file" << FileFailure::system(ENOTDIR);
    QTest::newRow("a non-empty folder in the file's place")
        << "folder" << FileFailure::system(EISDIR);
    QTest::newRow("file-size limit") << "size limit" << FileFailure::system(EFBIG);
    QTest::newRow("read-only file")
        << "read-only file" << FileFailure {FileFailure::Kind::ReadOnlyFile};
}

void TestAlignmentStore::failedSaveLeavesTheOldFile()
{
    QFETCH(QString, how);
    QFETCH(FileFailure, failure);
    const bool root = ::geteuid() == 0;
    if (root && how.startsWith("read-only"))
        QSKIP("permission bits do not stop root; the other rows refuse the write another way");

    QString storeFolder = folder();
    // The store is given a plain file as its folder, so the path it saves to runs through
    // something that is not a folder, which the system refuses with ENOTDIR.
    if (how == "parent is a file") {
        QVERIFY(writeFileBytes(folder() + "/plain", "not a folder"));
        storeFolder = folder() + "/plain";
    } else if (how == "folder") {
        // The folder under the file's name is not empty, so a rename cannot quietly replace it.
        QVERIFY(QDir().mkpath(iniPath() + "/keep"));
    } else {
        QVERIFY(writeFileBytes(iniPath(), kStored));
    }
    const AlignmentStore store(storeFolder);
    // Taken once the set-up is complete, so the later comparison shows what the failed save added
    // or removed.
    const QStringList before = entriesOf(folder());
    if (how == "read-only file")
        QVERIFY(QFile::setPermissions(iniPath(), QFile::ReadOwner));

    try {
        // The optional lives inside the try block: when the save throws, the limit is destroyed
        // before the handler runs its checks. The limit is 8, while the reset text takes 51 bytes.
        std::optional<FileSizeLimit> limit;
        if (how == "size limit")
            limit.emplace(8);
        store.save(AlignmentSettings::resetValues());
        QFAIL("the save did not fail");
    } catch (const SettingsError &e) {
        // The path and the message name the file the store would have written, and the cause is
        // kept apart from the message in failure().
        QCOMPARE(e.path(), store.location().savePath());
        QCOMPARE(QString::fromStdString(e.what()),
                 "Unable to write to " + store.location().savePath());
        QCOMPARE(e.kind(), SettingsError::Kind::NotWritten);
        QCOMPARE(e.failure(), failure);
    }
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);

    QCOMPARE(entriesOf(folder()), before); // no temporary file left behind
    if (how == "folder")
        QCOMPARE(entriesOf(iniPath()), QStringList {"keep"});
    else if (how != "parent is a file")
        QCOMPARE(fileBytes(iniPath()), kStored);
}

void TestAlignmentStore::saveOnASmallDisk_data()
{
    QTest::addColumn<bool>("stored"); // Allinea.ini is there before the disk turns read-only
    QTest::newRow("the file is there") << true;
    QTest::newRow("no file yet") << false;
}

// On a disk mounted read-only the message blames the disk, not the file or its folder, whose
// permissions allow the write.
void TestAlignmentStore::saveOnASmallDisk()
{
    QFETCH(bool, stored);
    const SmallDisk disk;
    if (!disk.isMounted())
        QSKIP("no tmpfs can be mounted here");
    const AlignmentStore store(disk.path());
    if (stored)
        QVERIFY(writeFileBytes(store.location().savePath(), kStored));
    // The order matters: the old file has to be stored while the disk still takes writes.
    QVERIFY(disk.makeReadOnly());

    try {
        store.save(AlignmentSettings::resetValues());
        QFAIL("the save did not fail");
    } catch (const SettingsError &e) {
        QCOMPARE(e.failure(), FileFailure::system(EROFS));
    }
    // With no file before, there must be none after: its bytes compare equal to a default
    // QByteArray, as == makes no difference between null and empty.
    QCOMPARE(fileBytes(store.location().savePath()), stored ? kStored : QByteArray());
}

void TestAlignmentStore::saveOnAFullDiskSaysSo()
{
    const SmallDisk disk; // never made read-only here: only small
    if (!disk.isMounted())
        QSKIP("no tmpfs can be mounted here");
    const AlignmentStore store(disk.path());
    QVERIFY(writeFileBytes(store.location().savePath(), kStored));
    // The disk is filled after the old file is stored, so the save starts with a good file in
    // place and finds no room for the new one.
    QVERIFY(disk.fill());
    // Listed after the filling, so whatever was used to fill the disk is part of what must still
    // be there.
    const QStringList before = entriesOf(disk.path());

    try {
        store.save(AlignmentSettings::resetValues());
        QFAIL("the save did not fail");
    } catch (const SettingsError &e) {
        QCOMPARE(e.failure(), FileFailure::system(ENOSPC));
    }
    QCOMPARE(fileBytes(store.location().savePath()), kStored);
    QCOMPARE(entriesOf(disk.path()), before);
}

// Covers which of the two files a load reads and which one a save writes; they can differ. In the
// last two rows the offsets come from the program's file and are saved in the user's.
void TestAlignmentStore::readsAndSavesTheUsersFileFirst_data()
{
    QTest::addColumn<QString>("user"); // the user's file: "" none, else its offsets
    QTest::addColumn<QString>("program"); // the file beside the program: "" none, else its offsets
    QTest::addColumn<QString>("programAccess"); // "open", "read-only file", "closed folder"
    QTest::addColumn<QString>("loaded"); // what a load reads
    QTest::addColumn<QString>("savedIn"); // "user" or "program"

    const QString kDefaults = "default value,default value,default value,default value";
    QTest::newRow("no file: defaults, the user's made with its folder")
        << ""
        << ""
        << "open" << kDefaults << "user";
    QTest::newRow("the user's file alone") << "1,2,3,4"
                                           << ""
                                           << "open"
                                           << "1,2,3,4"
                                           << "user";
    QTest::newRow("both: the user's file wins") << "1,2,3,4"
                                                << "5,6,7,8"
                                                << "open"
                                                << "1,2,3,4"
                                                << "user";
    // Both the program's file and its folder can be written, so the save stays there and must not
    // make a folder for the user.
    QTest::newRow("a portable copy beside the program") << ""
                                                        << "5,6,7,8"
                                                        << "open"
                                                        << "5,6,7,8"
                                                        << "program";
    QTest::newRow("an administrator's read-only defaults") << ""
                                                           << "5,6,7,8"
                                                           << "read-only file"
                                                           << "5,6,7,8"
                                                           << "user";
    // The file's own bits would allow the write, but replacing it needs a new file in its folder,
    // and that folder has no write bit.
    QTest::newRow("a writable file in a folder that takes no new file") << ""
                                                                        << "5,6,7,8"
                                                                        << "closed folder"
                                                                        << "5,6,7,8"
                                                                        << "user";
}

// Allinea.ini is the user's: a file beside the program is read until the user has one, and
// saved only where the user may replace it; every later load reads what the save wrote.
void TestAlignmentStore::readsAndSavesTheUsersFileFirst()
{
    QFETCH(QString, user);
    QFETCH(QString, program);
    QFETCH(QString, programAccess);
    QFETCH(QString, loaded);
    QFETCH(QString, savedIn);
    // Root passes any permission bit, so as root the save runs as the default user; otherwise the
    // child goes on as the user who started the test.
    const User saver {::geteuid() == 0 ? User {} : User {::geteuid(), ::getegid(), {}}};
    // Neither config nor plinaro exists unless the row has a user's file, so a save into it must
    // first make both levels.
    const QString userFolder = folder() + "/config/plinaro";
    const QString programFolder = folder() + "/bin";
    QVERIFY(QDir().mkpath(programFolder));
    const QString userFile = userFolder + "/Allinea.ini";
    const QString programFile = programFolder + "/Allinea.ini";
    // Turns "5,6,7,8" into the section with EDIT1=5 to EDIT4=8, numbering the keys from 1 in the
    // order of the list.
    const auto text = [](const QString &values) {
        QByteArray bytes = "[ALLINEA]\r\n";
        const QStringList list = values.split(',');
        for (qsizetype i = 0; i < list.size(); ++i)
            bytes += "EDIT" + QByteArray::number(i + 1) + '=' + list[i].toLatin1() + "\r\n";
        return bytes;
    };
    if (!user.isEmpty())
        QVERIFY(QDir().mkpath(userFolder) && writeFileBytes(userFile, text(user)));
    // The program's file holds an envelope format too, which a save kept where a load reads it.
    const QByteArray format = "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=STAMPANTE\r\n";
    if (!program.isEmpty())
        QVERIFY(writeFileBytes(programFile, text(program) + format));
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // A QTemporaryDir is open to its owner alone, so without this the child could not even enter
    // the folder after giving up root.
    QVERIFY(giveTo(saver, folder(), all));
    if (!user.isEmpty())
        QVERIFY(giveTo(saver, folder() + "/config", all) && giveTo(saver, userFolder, all)
                && giveTo(saver, userFile, QFile::ReadOwner | QFile::WriteOwner));
    // Closing the folder waits until the program's file has been written into it, as a test run
    // without root could not add the file afterwards.
    QVERIFY(giveTo(saver, programFolder,
                   programAccess == "closed folder" ? QFile::ReadOwner | QFile::ExeOwner : all));
    if (!program.isEmpty())
        QVERIFY(giveTo(saver, programFile,
                       programAccess == "read-only file" ? QFile::ReadOwner
                                                         : QFile::ReadOwner | QFile::WriteOwner));
    const AlignmentStore store(SettingsLocation(userFolder, programFolder));

    QCOMPARE(valuesOf(store.load()).join(','), loaded);
    // nullopt means that the child saved without an exception; a cause, or a child that could not
    // tell, fails the comparison with the kind and errno shown.
    QCOMPARE(failureOfSaveAs(saver, store), std::nullopt);
    // Gives the folder its write bit back, which removing the temporary folder needs when the test
    // does not run as root.
    QFile::setPermissions(programFolder, all);

    const QByteArray reset = "[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=20\r\nEDIT4=20\r\n";
    // A save keeps the other sections of the file that a load reads. So [BUSTA] moves along into
    // the user's new file when the offsets came from the program's, and is absent when the user
    // already had a file without it.
    const bool readTheProgramsFile = user.isEmpty() && !program.isEmpty();
    QCOMPARE(fileBytes(savedIn == "user" ? userFile : programFile),
             readTheProgramsFile ? reset + format : reset);
    // A save into the user's file must leave the program's byte for byte as it was; a save beside
    // the program must not create the user's folder.
    if (savedIn == "user")
        QCOMPARE(fileBytes(programFile), program.isEmpty() ? QByteArray() : text(program) + format);
    else
        QVERIFY2(!QFileInfo::exists(folder() + "/config"), "the user's folder was made");
    QCOMPARE(entriesOf(programFolder),
             program.isEmpty() ? QStringList() : QStringList {"Allinea.ini"});
    // Loading again proves that the file just written is the one that now wins.
    QCOMPARE(valuesOf(store.load()), kResetValues);
}

void TestAlignmentStore::saveSyncsTheFolderOnceTheNewFileIsNamed_data()
{
    QTest::addColumn<bool>("stored"); // Allinea.ini is there before the save
    QTest::addColumn<bool>("linked"); // Allinea.ini is a link into another folder
    QTest::newRow("over the old file") << true << false;
    QTest::newRow("no file before") << false << false;
    QTest::newRow("a link: the folder of the file it leads to") << true << true;
}

// A save reported done survives a power cut that comes right after it.
void TestAlignmentStore::saveSyncsTheFolderOnceTheNewFileIsNamed()
{
    QFETCH(bool, stored);
    QFETCH(bool, linked);
    // With a link, the real file lies in another folder, and it is that folder's entry which
    // changes when the file is replaced.
    const QString target = linked ? folder() + "/elsewhere/real.ini" : iniPath();
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    if (stored)
        QVERIFY(writeFileBytes(target, kStored));
    if (linked)
        QVERIFY(QFile::link(target, iniPath()));
    struct stat folderStatus
    {
    };
    QCOMPARE(::stat(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), &folderStatus),
             0);

    // Watching starts right before the save and stops right after it, so the set-up and the checks
    // add nothing to the list. Clearing the list drops the notes of the row before.
    g_watchedFile = target;
    g_folderSyncs.clear();
    AlignmentStore(folder()).save(AlignmentSettings::resetValues());
    g_watchedFile.clear();

    const QByteArray reset = "[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=20\r\nEDIT4=20\r\n";
    QCOMPARE(fileBytes(target), reset);
    // Looks for a sync of the right folder made when the file already held the new text. A sync
    // before the rename would have noted the old bytes, or none, and does not count.
    const bool synced
        = std::any_of(g_folderSyncs.begin(), g_folderSyncs.end(), [&](const FolderSync &sync) {
              return sync.device == folderStatus.st_dev && sync.inode == folderStatus.st_ino
                  && sync.watchedBytes == reset;
          });
    QVERIFY2(synced, "the file's folder was not synced after the new file took its name");
}

// Two kinds of refusal: characters without a Windows-1252 byte raise EncodingError, and line
// breaks raise SettingsError.
void TestAlignmentStore::refusesValuesTheFileCannotHold_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("encoding"); // EncodingError, else SettingsError
    QTest::newRow("Greek letter") << QString::fromUtf8("5Ω") << true;
    QTest::newRow("character outside the BMP") << QString::fromUtf8("😀") << true;
    // Written as it is, this value would end its line after the 5 and add a key EDIT9 to the
    // section.
    QTest::newRow("line feed") << "5\nEDIT9=1" << false;
    // A lone carriage return also ends a line when the file is loaded, so it is refused without a
    // line feed after it.
    QTest::newRow("carriage return") << "5\r" << false;
}

void TestAlignmentStore::refusesValuesTheFileCannotHold()
{
    QFETCH(QString, value);
    QFETCH(bool, encoding);
    QVERIFY(writeFileBytes(iniPath(), kStored));
    const AlignmentStore store(folder());
    // The bad value sits third, after two good ones, so a save that wrote values as it went would
    // leave a changed file behind.
    const AlignmentSettings settings = settingsOf({"15", "20", value, "20"});
    if (encoding)
        QVERIFY_THROWS_EXCEPTION(EncodingError, store.save(settings));
    else
        QVERIFY_THROWS_EXCEPTION(SettingsError, store.save(settings));
    QCOMPARE(fileBytes(iniPath()), kStored);
    QCOMPARE(entriesOf(folder()), QStringList {AlignmentStore::kFileName});
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAlignmentStore)
#include "tst_alignmentstore.moc"

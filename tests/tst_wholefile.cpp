// Every whole file the program writes (the settings, the exports, the envelope's PDF) is the old
// file or the new one, whole: under a file-size limit, on a full disk and when the writer is
// killed, with the cause told; links and permissions are kept.

#include "ChildKill.h"
#include "DiskLimits.h"
#include "FileBytes.h"
#include "WriterRecords.h"
#include "alignment/AlignmentStore.h"
#include "app/texts/ErrorTexts.h"
#include "archive/ArchiveCommands.h"
#include "common/WholeFile.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/QREPU/QREPU.h"
#include "exchange/AddressExport.h"

#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kOld = "the old file, which must stay whole\n";

enum class Writer { Settings, CsvExport, VCardExport, EnvelopePdf };
enum class Limit { FileSize, FullDisk };

QString fileNameOf(Writer writer)
{
    switch (writer) {
    case Writer::Settings:
        return QString::fromLatin1(AlignmentStore::kFileName);
    case Writer::CsvExport:
        return QStringLiteral("indirizzi.csv");
    case Writer::VCardExport:
        return QStringLiteral("indirizzi.vcf");
    case Writer::EnvelopePdf:
        break;
    }
    return QStringLiteral("busta.pdf");
}

// Writes the file in folder as the program's own command would.
void write(Writer writer, const QString &folder, const AddressArchive &archive)
{
    const QString path = QDir(folder).filePath(fileNameOf(writer));
    switch (writer) {
    case Writer::Settings: {
        AlignmentSettings settings;
        settings.values = {"600", "650", "600", "650"};
        AlignmentStore(folder).save(settings);
        return;
    }
    case Writer::CsvExport:
    case Writer::VCardExport:
        AddressExport::writeAll(archive, path, {});
        return;
    case Writer::EnvelopePdf:
        writeWholeFile(path, EnvelopePrinter::pdfDocument({TQRFM().QREP()}));
        return;
    }
}

// Two large texts that a killed writer swaps, so that a kill lands inside a write now and then.
QByteArray bigText(char letter)
{
    return QByteArray(1 << 20, letter) + "\n";
}

[[noreturn]] void writeForEver(const QString &path, int pipe)
{
    for (unsigned i = 0;; ++i) {
        try {
            writeWholeFile(path, bigText(i % 2 == 0 ? 'b' : 'a'));
        } catch (const PlinaroError &) {
            ::_exit(3);
        }
        if (::write(pipe, "w", 1) != 1)
            ::_exit(4);
    }
}

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(FileFailure)
Q_DECLARE_METATYPE(Limit)

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void noRoomLeavesTheOldFileAndTellsWhy_data();
    void noRoomLeavesTheOldFileAndTellsWhy();
    void aKillLeavesTheOldFileOrTheNewOne();
    void aLinkIsWrittenWhereItLeads();
    void permissionsOfTheOldFileAreKept();
    void whatStandsUnderTheNameIsTold_data();
    void whatStandsUnderTheNameIsTold();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const char *name) const { return m_dir->filePath(QLatin1String(name)); }
};

void TestWholeFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestWholeFile::noRoomLeavesTheOldFileAndTellsWhy_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Limit>("limit");
    const std::pair<const char *, Writer> writers[] = {{"settings", Writer::Settings},
                                                       {"CSV export", Writer::CsvExport},
                                                       {"vCard export", Writer::VCardExport},
                                                       {"envelope PDF", Writer::EnvelopePdf}};
    for (const auto &[name, writer] : writers) {
        QTest::addRow("%s, file-size limit", name) << writer << Limit::FileSize;
        QTest::addRow("%s, full disk", name) << writer << Limit::FullDisk;
    }
}

void TestWholeFile::noRoomLeavesTheOldFileAndTellsWhy()
{
    QFETCH(Writer, writer);
    QFETCH(Limit, limit);
    // 300 pairs: an export of some 20 kB.
    AddressArchive archive(path("indir.salvi"));
    archive.open();
    ArchiveCommands commands(archive);
    for (int i = 0; i < 300; ++i)
        commands.save(WriterRecords::fieldsFor(QStringLiteral("Rossi"), i));

    const SmallDisk disk;
    if (limit == Limit::FullDisk && !disk.isMounted())
        QSKIP("no tmpfs can be mounted here");
    const QString folder = limit == Limit::FullDisk ? disk.path() : m_dir->path();
    const QString target = QDir(folder).filePath(fileNameOf(writer));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    QCOMPARE(old.write(kOld), kOld.size());
    old.close();
    if (limit == Limit::FullDisk)
        QVERIFY(disk.fill());
    const QStringList entries = entriesOf(folder);

    QString told;
    try {
        const std::optional<FileSizeLimit> sizeLimit
            = limit == Limit::FileSize ? std::make_optional<FileSizeLimit>(16) : std::nullopt;
        write(writer, folder, archive);
    } catch (const PlinaroError &error) {
        told = errorText(error);
    }
    QCOMPARE(fileBytes(target), kOld);
    QCOMPARE(entriesOf(folder), entries); // no temporary file left
    const QString cause = limit == Limit::FileSize
        ? QStringLiteral("il file ha raggiunto la dimensione massima che il sistema consente")
        : QStringLiteral("disco pieno");
    QVERIFY2(told.contains(target) && told.contains(cause), qPrintable(told));
}

void TestWholeFile::aKillLeavesTheOldFileOrTheNewOne()
{
    const QString target = path("grande.txt");
    writeWholeFile(target, bigText('a'));
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int replaced = 0;
    for (int kill = 0; kill < 20; ++kill) {
        // One whole file is written before the kill.
        QVERIFY2(killedAtRandomMoment([&target](int pipe) { writeForEver(target, pipe); }, random,
                                      20000u),
                 qPrintable(QString("seed %1").arg(seed)));
        const QByteArray bytes = fileBytes(target);
        QVERIFY2(bytes == bigText('a') || bytes == bigText('b'),
                 qPrintable(
                     QString("seed %1, kill %2: %3 bytes").arg(seed).arg(kill).arg(bytes.size())));
        replaced += bytes != bigText('a');
    }
    qInfo("20 kills, %d left the other text", replaced);
    // A temporary file a kill left behind stands in no write's way.
    writeWholeFile(target, kOld);
    QCOMPARE(fileBytes(target), kOld);
}

void TestWholeFile::aLinkIsWrittenWhereItLeads()
{
    QVERIFY(QDir(m_dir->path()).mkdir("altrove"));
    writeWholeFile(path("altrove/vero.csv"), kOld);
    QVERIFY(QFile::link(path("altrove/vero.csv"), path("link.csv")));
    QVERIFY(QFile::link(path("altrove/nuovo.csv"), path("nuovo-link.csv"))); // leads nowhere yet
    writeWholeFile(path("link.csv"), "new");
    writeWholeFile(path("nuovo-link.csv"), "made");
    QVERIFY(QFileInfo(path("link.csv")).isSymLink());
    QVERIFY(QFileInfo(path("nuovo-link.csv")).isSymLink());
    QCOMPARE(fileBytes(path("altrove/vero.csv")), "new");
    QCOMPARE(fileBytes(path("altrove/nuovo.csv")), "made");
}

void TestWholeFile::permissionsOfTheOldFileAreKept()
{
    writeWholeFile(path("a.csv"), kOld);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat made
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path("a.csv")).constData(), &made), 0);
    QCOMPARE(made.st_mode & 07777, 0666 & ~mask); // as any new file
    QCOMPARE(::chmod(QFile::encodeName(path("a.csv")).constData(), 0640), 0);
    writeWholeFile(path("a.csv"), "new");
    struct stat replaced
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path("a.csv")).constData(), &replaced), 0);
    QCOMPARE(replaced.st_mode & 07777, mode_t(0640));
    QVERIFY(replaced.st_ino != made.st_ino); // a new file took the name
}

void TestWholeFile::whatStandsUnderTheNameIsTold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileFailure>("failure");
    QTest::newRow("a folder") << "cartella" << FileFailure::system(EISDIR);
    QTest::newRow("a pipe") << "tubo" << FileFailure {FileFailure::Kind::NotARegularFile};
    QTest::newRow("a missing folder") << "manca/a.csv" << FileFailure::system(ENOENT);
    QTest::newRow("a file as a folder") << "file/a.csv" << FileFailure::system(ENOTDIR);
}

void TestWholeFile::whatStandsUnderTheNameIsTold()
{
    QFETCH(QString, name);
    QFETCH(FileFailure, failure);
    QVERIFY(QDir(m_dir->path()).mkpath("cartella/dentro"));
    QCOMPARE(::mkfifo(QFile::encodeName(path("tubo")).constData(), 0600), 0);
    writeWholeFile(path("file"), kOld);
    const QStringList entries = entriesOf(m_dir->path());
    const QString target = m_dir->filePath(name);
    try {
        writeWholeFile(target, "new");
        QFAIL("written");
    } catch (const FileWriteError &error) {
        QCOMPARE(error.path(), target);
        QVERIFY(error.failure() == failure);
    }
    QCOMPARE(entriesOf(m_dir->path()), entries);
    QCOMPARE(entriesOf(path("cartella")), QStringList {"dentro"});
}

QTEST_MAIN(TestWholeFile)
#include "tst_wholefile.moc"

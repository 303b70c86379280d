// plinaro --import under other processes: killed at any moment, during the append too, the
// import is all or nothing for the next open and the next SALVA of a copy that was already
// running; two imports of one file at once store each row once.

#include "FileBytes.h"
#include "ProgramRuns.h"
#include "WriterRecords.h"
#include "archive/ArchiveCommands.h"
#include "exchange/AddressExport.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {

constexpr int kRows = 20000;
constexpr qint64 kEarlier = 3; // records saved before every import
const QString kTag = QStringLiteral("Importato");

QByteArray importedBytes(qint64 first)
{
    QByteArray bytes;
    for (qint64 seq = 0; seq < kRows; ++seq)
        bytes += WriterRecords::savedBytes(first + seq, WriterRecords::fieldsFor(kTag, seq));
    return bytes;
}

} // namespace

class TestImportProcesses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void aKilledImportIsAllOrNothing_data();
    void aKilledImportIsAllOrNothing();
    void twoImportsOfOneFileStoreEachRowOnce();

private:
    void startImport(QProcess &process) const;
    QString archivePath() const { return m_dir->filePath(QStringLiteral("Archivio/indir.salvi")); }

    QTemporaryDir m_files; // the file to import
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_earlier;
};

void TestImportProcesses::initTestCase()
{
    const QString source = m_files.filePath(QStringLiteral("origine.salvi"));
    AddressArchive archive(source);
    archive.open();
    AddressArchive::BulkAppend append(archive);
    for (qint64 seq = 0; seq < kRows; ++seq) {
        AddressRecord record;
        record.setText(Field::DeletedMark, QStringLiteral(" "));
        record.setAddressFields(WriterRecords::fieldsFor(kTag, seq));
        append.add(record);
    }
    append.commit();
    QCOMPARE(AddressExport::writeAll(archive, m_files.filePath(QStringLiteral("righe.csv")), {}),
             kRows);
}

void TestImportProcesses::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Archivio")));
    AddressArchive archive(archivePath());
    archive.open();
    ArchiveCommands commands(archive);
    for (qint64 seq = 0; seq < kEarlier; ++seq)
        commands.save(WriterRecords::fieldsFor(QStringLiteral("Prima"), seq));
    m_earlier = fileBytes(archivePath());
}

void TestImportProcesses::startImport(QProcess &process) const
{
    process.setProcessEnvironment(ProgramRuns::environmentIn(m_dir->path()));
    process.setWorkingDirectory(m_dir->path());
    process.start(QStringLiteral(PLINARO_PROGRAM),
                  {QStringLiteral("--import"), m_files.filePath(QStringLiteral("righe.csv")),
                   QStringLiteral("Archivio")});
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
}

void TestImportProcesses::aKilledImportIsAllOrNothing_data()
{
    QTest::addColumn<bool>("duringTheAppend"); // else at any moment of the import
    QTest::addColumn<bool>("nextIsASave"); // by a copy opened before; else a fresh open
    QTest::newRow("any moment, then an open") << false << false;
    QTest::newRow("any moment, then a save") << false << true;
    QTest::newRow("during the append, then an open") << true << false;
    QTest::newRow("during the append, then a save") << true << true;
}

void TestImportProcesses::aKilledImportIsAllOrNothing()
{
    QFETCH(bool, duringTheAppend);
    QFETCH(bool, nextIsASave);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QString journal = archivePath() + QStringLiteral(".journal");
    const QByteArray whole = m_earlier + importedBytes(kEarlier);
    const AddressFields saved = WriterRecords::fieldsFor(QStringLiteral("Dopo"), 0);
    int none = 0;
    int all = 0;
    for (int kill = 0; kill < 12; ++kill) {
        QVERIFY(QFile::resize(archivePath(), m_earlier.size()));
        QFile::remove(journal);
        AddressArchive running(archivePath()); // a copy of the program open meanwhile
        running.open();
        QProcess import;
        startImport(import);
        if (duringTheAppend) {
            // The note beside the archive is there from before the first byte of the append.
            QElapsedTimer waited;
            waited.start();
            while (!QFileInfo::exists(journal) && import.state() == QProcess::Running
                   && waited.elapsed() < 20000)
                QThread::usleep(200);
            QThread::usleep(random.bounded(15000u));
        } else {
            QThread::usleep(random.bounded(200000u));
        }
        ::kill(pid_t(import.processId()), SIGKILL);
        import.waitForFinished();

        QByteArray expected;
        if (nextIsASave) {
            ArchiveCommands(running).save(saved);
        } else {
            AddressArchive(archivePath()).open();
        }
        const QByteArray bytes = fileBytes(archivePath());
        const QString where = QStringLiteral("seed %1, kill %2").arg(seed).arg(kill);
        const qint64 saveIndex = bytes.startsWith(whole) ? kEarlier + kRows : kEarlier;
        const QByteArray imported = saveIndex > kEarlier ? importedBytes(kEarlier) : QByteArray();
        expected = m_earlier + imported
            + (nextIsASave ? WriterRecords::savedBytes(saveIndex, saved) : QByteArray());
        QVERIFY2(bytes == expected,
                 qPrintable(where + QStringLiteral(": %1 bytes").arg(bytes.size())));
        QVERIFY2(!QFileInfo::exists(journal), qPrintable(where));
        (imported.isEmpty() ? none : all) += 1;
    }
    qInfo("12 kills: %d left none of the rows, %d all of them", none, all);
}

void TestImportProcesses::twoImportsOfOneFileStoreEachRowOnce()
{
    QProcess first;
    QProcess second;
    startImport(first);
    startImport(second);
    QVERIFY(first.waitForFinished(60000));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(fileBytes(archivePath()), m_earlier + importedBytes(kEarlier));
    const QStringList summaries {QString::fromUtf8(first.readAllStandardOutput()),
                                 QString::fromUtf8(second.readAllStandardOutput())};
    const QString storedAll = QStringLiteral("Righe lette: 20000. Indirizzi salvati "
                                             "nell'archivio: 20000. Righe scartate: 0.\n");
    const QString storedNone = QStringLiteral("Righe lette: 20000. Indirizzi salvati "
                                              "nell'archivio: 0. Righe scartate: 20000 (20000 "
                                              "già nell'archivio).\n");
    QVERIFY2(summaries.contains(storedAll) && summaries.contains(storedNone),
             qPrintable(summaries.join(u'|')));
}

QTEST_GUILESS_MAIN(TestImportProcesses)
#include "tst_importprocesses.moc"

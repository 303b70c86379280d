#include "FileTimes.h"
#include "MainUFixture.h"
#include "NativeFolder.h"

#include "app/widgets/ProgramFolder.h"
#include "app/window/ArchiveListModel.h"

#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QUrl>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds one record through an archive object of its own, as another program would, so a window
// already built learns of it only by reading the file again. In an empty folder the first call
// also has to bring indir.salvi into being. The object is local, so its hold on the file ends with
// the call.
void appendRecord(const QString &folder, const QString &name)
{
    AddressArchive archive(QDir(folder).filePath(QStringLiteral("indir.salvi")));
    archive.open();
    AddressRecord record;
    // The blank stands for a record that is not deleted; without a live record the list would have
    // nothing to show.
    record.setText(Field::DeletedMark, QStringLiteral(" "));
    record.setText(Field::INTEST1, name);
    archive.append(record);
}

// Reads or writes a file by the system's own name, which Qt may have no QString for.
QByteArray readNative(const QByteArray &path)
{
    QByteArray bytes(4096, '\0');
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    const ssize_t length = fd < 0 ? 0 : ::read(fd, bytes.data(), size_t(bytes.size()));
    if (fd >= 0)
        ::close(fd);
    bytes.truncate(qMax<ssize_t>(length, 0));
    return bytes;
}

QStringList listedNames(const TMainFM &window)
{
    QStringList names;
    const ArchiveListModel *model = WindowControls::listModel(&window);
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->line(row).section(QLatin1Char(' '), 1, 1);
    return names;
}

// How many of this process's descriptors are open on the file at path.
int descriptorsOn(const QString &path)
{
    // The links under /proc/self/fd carry resolved paths, so a path that passes through a symbolic
    // link must be resolved before the two can match. The file has to exist, since
    // canonicalFilePath is empty for a missing one.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    int open = 0;
    // QDir::System is needed to list descriptors whose link leads to no ordinary file, such as
    // sockets and pipes.
    for (const QString &fd : descriptors.entryList(QDir::AllEntries | QDir::System)) {
        if (QFile::symLinkTarget(descriptors.filePath(fd)) == file)
            ++open;
    }
    return open;
}

bool writeNative(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written
        = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    return written;
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void firstShowActivates();
    void activationFollowsTheProgramsOwnWindows_data();
    void activationFollowsTheProgramsOwnWindows();
    void activationKeepsTheSearchsLines();
    void comingBackFromAnotherApplicationDoesNotActivate();
    void archiveThatCannotBeOpened_data();
    void archiveThatCannotBeOpened();
    void helpOpensTheGuideInTheWorkingFolder_data();
    void helpOpensTheGuideInTheWorkingFolder();
    void offsetsAreKeptInAProgramFolderOfAnyName_data();
    void offsetsAreKeptInAProgramFolderOfAnyName();
    void closingTheWindowClosesTheArchive();
    void everyFillReadsTheFileAsItIsThen_data();
    void everyFillReadsTheFileAsItIsThen();
    void windowWithoutItsArchiveHoldsNoFile_data();
    void windowWithoutItsArchiveHoldsNoFile();
};

void TestStartUp::firstShowActivates()
{
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    appendRecord(folder.path(), QStringLiteral("Già salvato"));
    writeAlignment(folder.path(), {"35", "40", "5", "10"});
    RecordingPrompts prompts;
    TQRFM report;
    TestChoosers choosers;
    TMainFM window(prompts, choosers.all(), report, folder.path());
    const ListFills fills(&window);
    WindowControls::box(&window, Field::VIA)->setFocus();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(fills.count(), 1);
    QTest::qWait(50); // a second activation would come now
    QCOMPARE(fills.count(), 1);
    QCOMPARE(WindowControls::listModel(&window)->rowCount(), 1);
    QCOMPARE(QApplication::focusWidget(), WindowControls::box(&window, Field::INTEST1));
    QCOMPARE(WindowControls::offsets(&window), (AlignmentSettings {{"35", "40", "5", "10"}}));
    QVERIFY(prompts.errors.isEmpty());
    QDir::setCurrent(QDir::tempPath());
}

void TestStartUp::activationFollowsTheProgramsOwnWindows_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("activations");
    // The number is the total of activations, counting the one the fixture's window has already
    // had: 2 means that closing the other window causes one more, 1 that it causes none.
    QTest::newRow("the print progress window hands the focus back") << "window" << 2;
    QTest::newRow("a message box closing does not") << "message box" << 1;
    // The menu of a box, where the user pastes, would otherwise cost the picked line its
    // selection each time it closed.
    QTest::newRow("a box's menu closing does not") << "menu" << 1;
}

void TestStartUp::activationFollowsTheProgramsOwnWindows()
{
    QFETCH(QString, other);
    QFETCH(int, activations);
    MainWindowFixture fixture;
    const ListFills fills(fixture.window.get());
    // The archive grows behind the window's back: only an activation refills the list.
    appendRecord(fixture.folder.path(), QStringLiteral("nuovo"));

    std::unique_ptr<QWidget> otherWindow;
    if (other == QLatin1String("window")) {
        otherWindow = std::make_unique<QWidget>();
    } else if (other == QLatin1String("menu")) {
        auto menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("Incolla"));
        otherWindow = std::move(menu);
    } else {
        otherWindow = std::make_unique<QMessageBox>(QMessageBox::Critical, "Error", "text");
    }
    otherWindow->show();
    otherWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(otherWindow.get()));
    otherWindow->close();
    otherWindow.reset();
    fixture.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));

    QTRY_COMPARE(fills.count() + 1, activations);
    QTest::qWait(50); // a late one too
    QCOMPARE(fills.count() + 1, activations);
    QCOMPARE(fixture.listRows(), activations == 2 ? 1 : 0);
}

// A dialog of the program (BUSTA, a file chooser, the progress window) hands the focus back: the
// list still shows what Cerca found, which "Stampa etichette..." prints when no line is picked.
void TestStartUp::activationKeepsTheSearchsLines()
{
    MainWindowFixture fixture;
    appendRecord(fixture.folder.path(), QStringLiteral("Anna Neri"));
    appendRecord(fixture.folder.path(), QStringLiteral("Mario Rossi"));
    appendRecord(fixture.folder.path(), QStringLiteral("Luca Rossetti"));
    auto *search = fixture.control<QLineEdit>(QStringLiteral("CercaEdit"));
    QVERIFY(search);
    MainWindowFixture::type(search, QStringLiteral("ross"));
    QTRY_COMPARE(fixture.listRows(), 2);

    const ListFills fills(fixture.window.get());
    returnFromProgramWindow(fixture.window.get());
    QTRY_COMPARE(fills.count(), 1);

    QCOMPARE(search->text(), QStringLiteral("ross"));
    QTRY_COMPARE(fixture.listRows(), 2);
    QVERIFY(fixture.listLine(0).contains(QStringLiteral("Mario Rossi")));
    QVERIFY(fixture.listLine(1).contains(QStringLiteral("Luca Rossetti")));
}

void TestStartUp::comingBackFromAnotherApplicationDoesNotActivate()
{
    MainWindowFixture fixture;
    // Written while the user was elsewhere: an activation would show it.
    appendRecord(fixture.folder.path(), QStringLiteral("nuovo"));
    const ListFills fills(fixture.window.get());
    // What the platform reports when the user switches away and back.
    emit qApp->focusWindowChanged(nullptr);
    emit qApp->focusWindowChanged(fixture.window->windowHandle());
    QCoreApplication::processEvents();
    QCOMPARE(fills.count(), 0);
    QCOMPARE(fixture.listRows(), 0);
}

void TestStartUp::archiveThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("cause");
    // A folder in the archive's place cannot be opened for writing even with full rights, so the
    // failure does not depend on who runs the test.
    QTest::newRow("a folder named indir.salvi") << "indir.salvi"
                                                << "al suo posto c'è una cartella";
}

void TestStartUp::archiveThatCannotBeOpened()
{
    QFETCH(QString, blocker);
    QFETCH(QString, cause);
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    QVERIFY(QDir(folder.path()).mkdir(blocker));
    writeAlignment(folder.path(), {"35", "40", "5", "10"});
    RecordingPrompts prompts;
    {
        TQRFM report;
        TestChoosers choosers;
        TMainFM window(prompts, choosers.all(), report, folder.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The activation has loaded the stored offsets all the same, ready for STAMPA.
        QCOMPARE(WindowControls::offsets(&window), (AlignmentSettings {{"35", "40", "5", "10"}}));
        // One message at start-up, in the box captioned with the program's title, naming the
        // file, its full path and the cause.
        QCOMPARE(prompts.startUpErrors.size(), 1);
        QVERIFY(prompts.errors.isEmpty());
        const QString shown = prompts.startUpErrors[0];
        const QString path = QDir(folder.path()).absoluteFilePath(QStringLiteral("indir.salvi"));
        QVERIFY2(shown.contains(path), qPrintable(shown));
        QVERIFY2(shown.contains(cause), qPrintable(shown));
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("ModificaBtn"))->isVisible());

        // The archive commands say why they cannot run; the window keeps working.
        QLineEdit *name = WindowControls::box(&window, Field::INTEST1);
        name->setText(QStringLiteral("Mario"));
        QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("SalvaBtn")), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("MostraBtn")), Qt::LeftButton);
        QCOMPARE(prompts.errors.size(), 2);
        QVERIFY(prompts.errors[0].contains(QStringLiteral("non è aperto")));
        QCOMPARE(name->text(), QStringLiteral("Mario"));
        window.close();
    }
    // Closing asked before dropping the pair SALVA could not store, and raised nothing.
    QCOMPARE(prompts.confirmations.size(), 1);
    QCOMPARE(prompts.total(), 4);
    QVERIFY(QFileInfo(QDir(folder.path()).filePath(blocker)).isDir());
    QDir::setCurrent(QDir::tempPath());
}

void TestStartUp::helpOpensTheGuideInTheWorkingFolder_data()
{
    QTest::addColumn<QByteArray>("folderName"); // the working folder's name as the disk holds it
    QTest::addColumn<bool>("viewerOpens"); // whether the desktop has a viewer that takes it
    QTest::newRow("plain name") << QByteArray("Indirizzi") << true;
    QTest::newRow("accents and blanks") << QByteArray("Indirizzi di Nicol\xc3\xb2") << true;
    // The byte \xf2 is an accented o in Latin-1 but not valid UTF-8 by itself, so a name that
    // passes through a QString may not come back as the same bytes.
    QTest::newRow("a Latin-1 name, not UTF-8") << QByteArray("Indirizzi di Nicol\xf2") << true;
    QTest::newRow("no PDF viewer") << QByteArray("Indirizzi") << false;
}

void TestStartUp::helpOpensTheGuideInTheWorkingFolder()
{
    QFETCH(QByteArray, folderName);
    QFETCH(bool, viewerOpens);
    QTemporaryDir base;
    const NativeFolder nativeFolder(base.path(), folderName, {"indir.salvi", "LeggimiPrima.pdf"});
    QVERIFY(nativeFolder.isMade());
    const QByteArray &folder = nativeFolder.path();
    QVERIFY(writeNative(nativeFolder.filePath("LeggimiPrima.pdf"), "%PDF-1.4\n"));
    QCOMPARE(::chdir(folder.constData()), 0);
    RecordingPrompts prompts;
    TQRFM report;
    TestChoosers choosers;
    TMainFM window(prompts, choosers.all(), report, base.path());
    // The desktop's xdg-open: it notes what it was given and answers as it does with or without a
    // viewer for PDF files.
    QTemporaryDir desktop;
    const QString opened = desktop.filePath(QStringLiteral("opened"));
    QVERIFY(writeNative(QFile::encodeName(desktop.filePath(QStringLiteral("xdg-open"))),
                        "#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(opened) + "'\nexit "
                            + (viewerOpens ? "0" : "3") + "\n"));
    QVERIFY(QFile::setPermissions(desktop.filePath(QStringLiteral("xdg-open")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(desktop.path()) + ':' + path);
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("INFOBTN")), Qt::LeftButton);

    // The viewer is handed the guide in the working folder, named byte for byte as the disk
    // names it.
    QTRY_VERIFY(QFileInfo(opened).size() > 0);
    const QUrl guide = QUrl::fromEncoded(readNative(QFile::encodeName(opened)));
    QCOMPARE(guide.scheme(), QStringLiteral("file"));
    QCOMPARE(QByteArray::fromPercentEncoding(guide.path(QUrl::FullyEncoded).toLatin1()),
             folder + "/LeggimiPrima.pdf");
    QCOMPARE(prompts.errors, QStringList());
    // xdg-open has answered once the program has let it go.
    QTRY_VERIFY(qApp->findChildren<QProcess *>().isEmpty());
    if (viewerOpens) {
        QCOMPARE(prompts.messages, QStringList());
        return;
    }
    // Without a viewer the user is told where the guide is and what is missing.
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY2(prompts.messages.first().contains(QFile::decodeName(folder + "/LeggimiPrima.pdf"))
                 && prompts.messages.first().contains("serve un programma che mostri i file PDF"),
             qPrintable(prompts.messages.first()));
}

void TestStartUp::offsetsAreKeptInAProgramFolderOfAnyName_data()
{
    QTest::addColumn<QByteArray>("folderName"); // the folder's name as the disk holds it
    QTest::newRow("accents and blanks") << QByteArray("Programmi \xc3\xa8 Plinaro");
    QTest::newRow("a Latin-1 name, not UTF-8") << QByteArray("Programmi \xe8 Plinaro");
}

// A portable Allinea.ini beside the program is read from and saved into the program's folder,
// never the working folder, whatever the folder's name is made of.
void TestStartUp::offsetsAreKeptInAProgramFolderOfAnyName()
{
    QFETCH(QByteArray, folderName);
    QTemporaryDir working;
    QVERIFY(QDir::setCurrent(working.path()));
    writeAlignment(working.path(), {"1", "2", "3", "4"});
    const NativeFolder nativeFolder(working.path(), folderName, {"Allinea.ini"});
    QVERIFY(nativeFolder.isMade());
    const QByteArray &folder = nativeFolder.path();
    const QByteArray settings = nativeFolder.filePath("Allinea.ini");
    // Not the texts the boxes hold before anything is read (120, 20, 0, 0): these are seen only
    // when the file beside the program is read.
    QVERIFY(writeNative(settings, "[ALLINEA]\r\nEDIT1=35\r\nEDIT2=40\r\nEDIT3=5\r\nEDIT4=10\r\n"));
    RecordingPrompts prompts;
    const ProgramFolder programFolder(folder + "/plinaro");
    const QString userFolder = working.filePath(QStringLiteral("config/plinaro"));
    TQRFM report;
    TestChoosers choosers;
    TMainFM window(prompts, choosers.all(), report,
                   SettingsLocation(userFolder, programFolder.path()));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QCOMPARE(WindowControls::offsets(&window).values,
             (std::array<QString, 4> {"35", "40", "5", "10"}));
    QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("ResetBtn")), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("Salvaallbtn")), Qt::LeftButton);

    QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join('|')));
    QCOMPARE(readNative(settings),
             QByteArray("[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=20\r\nEDIT4=20\r\n"));
    QCOMPARE(readNative(QFile::encodeName(working.filePath(QStringLiteral("Allinea.ini")))),
             QByteArray("[ALLINEA]\r\nEDIT1=1\r\nEDIT2=2\r\nEDIT3=3\r\nEDIT4=4\r\n"));
    QVERIFY(!QFileInfo::exists(userFolder));
}

void TestStartUp::closingTheWindowClosesTheArchive()
{
    MainWindowFixture fixture;
    fixture.box(Field::INTEST1)->setText(QStringLiteral("prima di chiudere"));
    fixture.click(QStringLiteral("SalvaBtn"));
    const QString archive = fixture.folder.filePath(QStringLiteral("indir.salvi"));
    QVERIFY(descriptorsOn(archive) > 0);
    QVERIFY(fixture.window->close());
    QCOMPARE(descriptorsOn(archive), 0);
    QCOMPARE(fixture.archiveBytes().size(), 348);
    QCOMPARE(fixture.prompts.total(), 0);
}

void TestStartUp::everyFillReadsTheFileAsItIsThen_data()
{
    QTest::addColumn<QString>("change"); // made after the window was built, before it is shown
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("unchanged") << QString() << QStringList {"Anna", "Carla"};
    QTest::newRow("a record appended") << "append" << QStringList {"Anna", "Carla", "Dino"};
    QTest::newRow("a record marked deleted, time of writing put back")
        << "delete" << QStringList {"Carla"};
}

// The first fill shows the file as it is when the window is first activated, and every later
// fill reads it again, even where another program put the time of writing back as it was.
void TestStartUp::everyFillReadsTheFileAsItIsThen()
{
    QFETCH(QString, change);
    QFETCH(QStringList, listed);
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    const auto leave = qScopeGuard([] { QDir::setCurrent(QDir::tempPath()); });
    const QString path = folder.filePath(QStringLiteral("indir.salvi"));
    for (const char *name : {"Anna", "Bruno", "Carla"})
        appendRecord(folder.path(), QString::fromLatin1(name));
    const auto markDeleted = [&path](qint64 index) {
        AddressArchive archive(path);
        archive.open();
        AddressRecord buffer;
        archive.markDeleted(index, buffer);
    };
    markDeleted(1);
    const QDateTime writtenAt = anHourAgo();
    setWrittenAt(path, writtenAt);

    RecordingPrompts prompts;
    TQRFM report;
    TestChoosers choosers;
    TMainFM window(prompts, choosers.all(), report, folder.path());
    if (change == QLatin1String("append"))
        appendRecord(folder.path(), QStringLiteral("Dino"));
    if (change == QLatin1String("delete")) {
        markDeleted(0);
        setWrittenAt(path, writtenAt);
    }
    const ListFills fills(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(fills.count(), 1);
    QCOMPARE(listedNames(window), listed);

    markDeleted(2);
    setWrittenAt(path, writtenAt);
    returnFromProgramWindow(&window);
    listed.removeOne(QStringLiteral("Carla"));
    QTRY_COMPARE(listedNames(window), listed);
    QCOMPARE(prompts.total(), 0);
}

void TestStartUp::windowWithoutItsArchiveHoldsNoFile_data()
{
    QTest::addColumn<bool>("readOnlyDisk");
    QTest::newRow("closed before its first activation") << false;
    // Readable, yet refused for reading and writing.
    QTest::newRow("on a disk mounted read-only") << true;
}

// A window that has no archive, or has closed it, holds the file open no longer, so that a card
// that holds it can be ejected.
void TestStartUp::windowWithoutItsArchiveHoldsNoFile()
{
    QFETCH(bool, readOnlyDisk);
    QTemporaryDir folder;
    QDir archiveFolder(folder.path());
    QByteArray mountPoint;
    const auto unmount = qScopeGuard([&mountPoint] {
        QDir::setCurrent(QDir::tempPath());
        if (!mountPoint.isEmpty())
            ::umount2(mountPoint.constData(), MNT_DETACH);
    });
    if (readOnlyDisk) {
        QVERIFY(archiveFolder.mkdir(QStringLiteral("disk")));
        QVERIFY(archiveFolder.cd(QStringLiteral("disk")));
        const QByteArray point = QFile::encodeName(archiveFolder.path());
        if (::mount("tmpfs", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
            QSKIP("no tmpfs can be mounted here");
        mountPoint = point;
    }
    QVERIFY(QDir::setCurrent(archiveFolder.path()));
    const QString path = archiveFolder.filePath(QStringLiteral("indir.salvi"));
    for (const char *name : {"Anna", "Bruno"})
        appendRecord(archiveFolder.path(), QString::fromLatin1(name));
    if (readOnlyDisk) {
        QCOMPARE(::mount("tmpfs", mountPoint.constData(), "tmpfs",
                         MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr),
                 0);
    }

    RecordingPrompts prompts;
    TQRFM report;
    TestChoosers choosers;
    TMainFM window(prompts, choosers.all(), report, folder.path());
    if (readOnlyDisk) {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(prompts.startUpErrors.size(), 1);
        QVERIFY2(prompts.startUpErrors[0].contains(QStringLiteral("sola lettura")),
                 qPrintable(prompts.startUpErrors[0]));
    } else {
        QVERIFY(window.close());
        QCOMPARE(prompts.total(), 0);
    }
    QCOMPARE(descriptorsOn(path), 0);
}

// Builds a full QApplication, which the widgets need. The .moc file is included below because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"

#include "MainUFixture.h"

#include "app/MainU/ArchiveListModel.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QSignalSpy>
#include <QUrl>

namespace {

// Stands in for the desktop's document viewer.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

void appendRecord(const QString &folder, const QString &name)
{
    AddressArchive archive(QDir(folder).filePath(QStringLiteral("indir.salvi")));
    archive.open();
    AddressRecord record;
    record.setText(Field::DeletedMark, QStringLiteral(" "));
    record.setText(Field::INTEST1, name);
    archive.append(record);
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void firstShowActivates();
    void activationFollowsTheProgramsOwnWindows_data();
    void activationFollowsTheProgramsOwnWindows();
    void comingBackFromAnotherApplicationDoesNotActivate();
    void archiveThatCannotBeOpened_data();
    void archiveThatCannotBeOpened();
    void helpOpensTheGuideInTheWorkingFolder();
    void closingTheWindowClosesTheArchive();
};

void TestStartUp::firstShowActivates()
{
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    appendRecord(folder.path(), QStringLiteral("Già salvato"));
    writeAlignment(folder.path(), {"35", "40", "5", "10"});
    RecordingPrompts prompts;
    TMainFM window(prompts, folder.path());
    QSignalSpy activations(&window, &TMainFM::activationDone);
    window.box(Field::VIA)->setFocus();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(activations.count(), 1);
    QCOMPARE(window.listModel()->rowCount(), 1);
    QCOMPARE(QApplication::focusWidget(), window.box(Field::INTEST1));
    QCOMPARE(window.alignment(), (AlignmentSettings {{"35", "40", "5", "10"}}));
    QVERIFY(prompts.errors.isEmpty());
    QDir::setCurrent(QDir::tempPath());
}

void TestStartUp::activationFollowsTheProgramsOwnWindows_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("activations");
    QTest::newRow("the print progress window hands the focus back") << "window" << 2;
    QTest::newRow("a message box closing does not") << "message box" << 1;
}

void TestStartUp::activationFollowsTheProgramsOwnWindows()
{
    QFETCH(QString, other);
    QFETCH(int, activations);
    MainWindowFixture fixture;
    QSignalSpy done(fixture.window.get(), &TMainFM::activationDone);
    // The archive grows behind the window's back: only an activation refills the list.
    appendRecord(fixture.folder.path(), QStringLiteral("nuovo"));

    std::unique_ptr<QWidget> otherWindow;
    if (other == QLatin1String("window"))
        otherWindow = std::make_unique<QWidget>();
    else
        otherWindow = std::make_unique<QMessageBox>(QMessageBox::Critical, "Error", "text");
    otherWindow->show();
    otherWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(otherWindow.get()));
    otherWindow->close();
    otherWindow.reset();
    fixture.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));

    QTRY_COMPARE(done.count() + 1, activations);
    QCOMPARE(fixture.listRows(), activations == 2 ? 1 : 0);
}

void TestStartUp::comingBackFromAnotherApplicationDoesNotActivate()
{
    MainWindowFixture fixture;
    QSignalSpy done(fixture.window.get(), &TMainFM::activationDone);
    // What the platform reports when the user switches away and back.
    emit qApp->focusWindowChanged(nullptr);
    emit qApp->focusWindowChanged(fixture.window->windowHandle());
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 0);
}

void TestStartUp::archiveThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("cause");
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
    RecordingPrompts prompts;
    {
        TMainFM window(prompts, folder.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // One message at start-up, naming the file, its full path and the cause.
        QCOMPARE(prompts.errors.size(), 1);
        const QString path = QDir(folder.path()).absoluteFilePath(QStringLiteral("indir.salvi"));
        QVERIFY2(prompts.errors[0].contains(path), qPrintable(prompts.errors[0]));
        QVERIFY2(prompts.errors[0].contains(cause), qPrintable(prompts.errors[0]));
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("ModificaBtn"))->isVisible());

        // The archive commands say why they cannot run; the window keeps working.
        window.box(Field::INTEST1)->setText(QStringLiteral("Mario"));
        QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("SalvaBtn")), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("MostraBtn")), Qt::LeftButton);
        QCOMPARE(prompts.errors.size(), 3);
        QVERIFY(prompts.errors[1].contains(QStringLiteral("non è aperto")));
        QCOMPARE(window.box(Field::INTEST1)->text(), QStringLiteral("Mario"));
        window.close();
    }
    QCOMPARE(prompts.errors.size(), 3); // closing raised nothing
    QVERIFY(QFileInfo(QDir(folder.path()).filePath(blocker)).isDir());
    QDir::setCurrent(QDir::tempPath());
}

void TestStartUp::helpOpensTheGuideInTheWorkingFolder()
{
    MainWindowFixture fixture;
    UrlRecorder viewer;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
    fixture.click(QStringLiteral("INFOBTN"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QString guide = QDir(fixture.folder.path()).absoluteFilePath("LeggimiPrima.pdf");
    QCOMPARE(viewer.opened, QList<QUrl> {QUrl::fromLocalFile(guide)});
    // No guide in the folder: the program itself says nothing.
    QCOMPARE(fixture.prompts.total(), 0);
}

void TestStartUp::closingTheWindowClosesTheArchive()
{
    MainWindowFixture fixture;
    fixture.box(Field::INTEST1)->setText(QStringLiteral("prima di chiudere"));
    fixture.click(QStringLiteral("SalvaBtn"));
    QVERIFY(fixture.window->archive().isOpen());
    QVERIFY(fixture.window->close());
    QVERIFY(!fixture.window->archive().isOpen());
    QCOMPARE(fixture.archiveBytes().size(), 348);
    QCOMPARE(fixture.prompts.total(), 0);
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"

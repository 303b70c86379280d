#include "app/widgets/UserGuide.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

// Which copy of the guide HELP hands to the viewer, and what the user reads when there is none
// or no viewer takes it.
class TestUserGuide : public QObject
{
    Q_OBJECT

private slots:
    void opensTheFirstCopyThere_data();
    void opensTheFirstCopyThere();
    void desktopOpenerHearsXdgOpen_data();
    void desktopOpenerHearsXdgOpen();
    void installedCopyIsFoundFromTheProgram_data();
    void installedCopyIsFoundFromTheProgram();
};

void TestUserGuide::opensTheFirstCopyThere_data()
{
    QTest::addColumn<bool>("inWorkingFolder"); // a guide in the working folder
    QTest::addColumn<QString>("installed"); // "there", "missing" or "unknown"
    QTest::addColumn<bool>("viewerOpens");
    QTest::addColumn<QString>("opened"); // "working", "installed" or "" (none)
    QTest::addColumn<QStringList>("told"); // parts of the message; empty: none

    const QString noViewer = QStringLiteral("serve un programma che mostri i file PDF");
    QTest::newRow("the working folder's copy first")
        << true << "there" << true << "working" << QStringList();
    QTest::newRow("the installed copy where the folder has none")
        << false << "there" << true << "installed" << QStringList();
    QTest::newRow("no viewer for the working folder's copy")
        << true << "there" << false << "working" << QStringList {"@working", noViewer};
    QTest::newRow("no viewer for the installed copy")
        << false << "there" << false << "installed" << QStringList {"@installed", noViewer};
    QTest::newRow("neither copy") << false << "missing" << true << ""
                                  << QStringList {"La guida LeggimiPrima.pdf non si trova.",
                                                  "@working", "@installed"};
    QTest::newRow("no copy in the folder and none installed")
        << false << "unknown" << true << ""
        << QStringList {"@working", "(nessuna copia installata)"};
}

void TestUserGuide::opensTheFirstCopyThere()
{
    QFETCH(bool, inWorkingFolder);
    QFETCH(QString, installed);
    QFETCH(bool, viewerOpens);
    QFETCH(QString, opened);
    QFETCH(QStringList, told);
    QTemporaryDir base;
    const QDir folder(base.path());
    QVERIFY(folder.mkpath("lavoro") && folder.mkpath("doc"));
    const QString working = folder.filePath("lavoro/LeggimiPrima.pdf");
    const QString installedCopy = folder.filePath("doc/LeggimiPrima.pdf");
    for (const auto &[path, wanted] :
         {std::pair {working, inWorkingFolder}, std::pair {installedCopy, installed == "there"}}) {
        QFile file(path);
        if (wanted)
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n") == 9);
    }
    QVERIFY(QDir::setCurrent(folder.filePath("lavoro")));
    QList<QUrl> urls;
    const UserGuide guide(
        installed == "unknown" ? QByteArray() : QFile::encodeName(installedCopy),
        [&urls, viewerOpens](const QUrl &url, QObject *, const std::function<void()> &failed) {
            urls << url;
            if (!viewerOpens)
                failed();
        });

    std::optional<QString> message;
    QObject context;
    guide.open(&context, [&message](const QString &text) { message = text; });
    QDir::setCurrent(QDir::tempPath());

    const QString expected = opened == "working" ? working : installedCopy;
    QCOMPARE(urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl> {QUrl::fromLocalFile(expected)});
    QCOMPARE(message.has_value(), !told.isEmpty());
    for (QString part : told) {
        part.replace("@working", working).replace("@installed", installedCopy);
        QVERIFY2(message->contains(part), qPrintable(*message + "\nlacks: " + part));
    }
}

void TestUserGuide::desktopOpenerHearsXdgOpen_data()
{
    QTest::addColumn<int>("exitCode"); // what xdg-open answers
    QTest::addColumn<bool>("contextLives"); // the window that asked is still there
    QTest::addColumn<bool>("failed");
    QTest::newRow("a viewer took it") << 0 << true << false;
    QTest::newRow("no method available for the file") << 3 << true << true;
    QTest::newRow("the desktop's opener failed") << 4 << true << true;
    QTest::newRow("no viewer, the window gone meanwhile") << 3 << false << false;
}

// Qt reports success once xdg-open has started, whatever it answers: the guide's own opener
// listens to it.
void TestUserGuide::desktopOpenerHearsXdgOpen()
{
    QFETCH(int, exitCode);
    QFETCH(bool, contextLives);
    QFETCH(bool, failed);
    QTemporaryDir desktop;
    const QDir folder(desktop.path());
    QVERIFY(folder.mkpath("bin") && folder.mkpath("lavoro") && folder.mkpath("doc"));
    QFile script(folder.filePath("bin/xdg-open"));
    const QString opened = folder.filePath("opened");
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(opened) + "'\nexit "
                 + QByteArray::number(exitCode) + "\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString installedCopy = folder.filePath("doc/LeggimiPrima.pdf");
    QFile copy(installedCopy);
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write("%PDF-1.4\n") == 9);
    copy.close();

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder.filePath("bin")) + ':' + path);
    QVERIFY(QDir::setCurrent(folder.filePath("lavoro"))); // no copy in the working folder
    const UserGuide guide(QFile::encodeName(installedCopy));
    std::optional<QString> message;
    auto context = std::make_unique<QObject>();
    guide.open(context.get(), [&message](const QString &text) { message = text; });
    QDir::setCurrent(QDir::tempPath());
    qputenv("PATH", path);
    QVERIFY(!message); // nothing is said before the desktop has answered
    if (!contextLives)
        context.reset();
    QTRY_VERIFY(QCoreApplication::instance()->findChildren<QProcess *>().isEmpty());

    QFile handed(opened);
    QVERIFY(handed.open(QIODevice::ReadOnly));
    QCOMPARE(handed.readAll(), QUrl::fromLocalFile(installedCopy).toEncoded());
    QCOMPARE(message.has_value(), failed);
    if (failed)
        QCOMPARE(*message,
                 "Non si è potuta aprire la guida:\n" + installedCopy
                     + "\n\nPer leggerla serve un programma che mostri i file PDF: installarne "
                       "uno (per esempio Evince o Okular), poi premere di nuovo HELP.");
}

void TestUserGuide::installedCopyIsFoundFromTheProgram_data()
{
    QTest::addColumn<QByteArray>("executable");
    QTest::addColumn<QByteArray>("guide");
    const QByteArray doc = "/" PLINARO_INSTALL_DOCDIR "/LeggimiPrima.pdf";
    const QByteArray bin = "/" PLINARO_INSTALL_BINDIR "/plinaro";
    QTest::newRow("installed for the system") << "/usr" + bin << "/usr" + doc;
    QTest::newRow("installed for one user")
        << "/home/anna/.local" + bin << "/home/anna/.local" + doc;
    QTest::newRow("a build folder: the guide it wrote")
        << QByteArray("/home/anna/plinaro/build/plinaro")
        << QByteArray("/home/anna/plinaro/build/LeggimiPrima.pdf");
    QTest::newRow("a prefix whose name is not UTF-8")
        << "/opt/Nicol\xf2" + bin << "/opt/Nicol\xf2" + doc;
}

void TestUserGuide::installedCopyIsFoundFromTheProgram()
{
    QFETCH(QByteArray, executable);
    QFETCH(QByteArray, guide);
    QCOMPARE(UserGuide::installedCopyFor(executable), guide);
}

QTEST_GUILESS_MAIN(TestUserGuide)
#include "tst_userguide.moc"

// The settings of an installed program, as main() makes them from where the program is: run by
// tools/install-check.sh with the installed program in PLINARO_INSTALLED_PROGRAM, its prefix
// read-only and the home folder a temporary one.
#include "MainUFixture.h"

#include "app/widgets/ProgramFolder.h"

class TestInstalledProgram : public QObject
{
    Q_OBJECT

private slots:
    void resetThenSalvaWriteTheUsersFile();
};

void TestInstalledProgram::resetThenSalvaWriteTheUsersFile()
{
    const QByteArray program = qgetenv("PLINARO_INSTALLED_PROGRAM");
    QVERIFY2(program.startsWith('/'), "PLINARO_INSTALLED_PROGRAM names no installed program");
    QTemporaryDir working;
    QVERIFY(QDir::setCurrent(working.path()));
    const ProgramFolder programFolder(program);
    RecordingPrompts prompts;
    TQRFM report;
    TestChoosers choosers;
    TMainFM window(prompts, choosers.all(), report, programFolder.settingsLocation());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QString missing = QString::fromLatin1(AlignmentStore::kMissingValue);
    QCOMPARE(WindowControls::offsets(&window).values,
             (std::array<QString, 4> {missing, missing, missing, missing}));
    QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("ResetBtn")), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("Salvaallbtn")), Qt::LeftButton);

    QCOMPARE(prompts.errors, QStringList());
    QFile saved(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/plinaro/Allinea.ini"));
    QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(saved.fileName()));
    QCOMPARE(saved.readAll(),
             QByteArray("[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=20\r\nEDIT4=20\r\n"));
    QDir::setCurrent(QDir::tempPath());
}

QTEST_MAIN(TestInstalledProgram)
#include "tst_installedprogram.moc"

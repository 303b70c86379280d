#include "app/texts/PrintTexts.h"
#include "envelope/QREPU/QREPU.h"
#include "envelope/QREPU/ReportProgressWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The window shown while the envelope is printed: not modal, cancels on Annulla or on close,
// and says when it has gone.
class TestReportProgressWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsWhilePrinting();
    void cancel_data();
    void cancel();
    void nextPrintStartsUncancelled();
    void saysWhichEnvelopeOfHowMany_data();
    void saysWhichEnvelopeOfHowMany();
    void printOnTestQueueClosesWindowOnce();
};

namespace {

ReportProgressWindow::Captions programCaptions()
{
    return {PrintTexts::kProgressTitle, PrintTexts::kProgressPrinting, PrintTexts::kProgressCancel,
            PrintTexts::kProgressPageOf};
}

QPushButton *cancelButton(ReportProgressWindow &window)
{
    return window.findChild<QPushButton *>();
}

} // namespace

void TestReportProgressWindow::showsWhilePrinting()
{
    ReportProgressWindow window(programCaptions());
    QSignalSpy closed(&window, &ReportProgressWindow::closed);
    window.begin();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Stampa in corso"));
    QVERIFY(!window.isModal());
    QVERIFY(cancelButton(window));
    QCOMPARE(cancelButton(window)->text(), QStringLiteral("Annulla"));
    QVERIFY(!window.isCancelled());
    QCOMPARE(closed.count(), 0);

    window.end();
    QVERIFY(!window.isVisible());
    QCOMPARE(closed.count(), 1);
}

void TestReportProgressWindow::cancel_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Annulla clicked") << true;
    QTest::newRow("window closed") << false;
}

void TestReportProgressWindow::cancel()
{
    QFETCH(bool, byButton);
    ReportProgressWindow window(programCaptions());
    window.begin();
    if (byButton)
        QTest::mouseClick(cancelButton(window), Qt::LeftButton);
    else
        window.close();
    QVERIFY(window.isCancelled());
    window.end();
}

void TestReportProgressWindow::nextPrintStartsUncancelled()
{
    ReportProgressWindow window(programCaptions());
    window.begin();
    QTest::mouseClick(cancelButton(window), Qt::LeftButton);
    window.end();
    window.begin();
    QVERIFY(!window.isCancelled());
    window.end();
}

void TestReportProgressWindow::saysWhichEnvelopeOfHowMany_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("one envelope") << 1 << 1 << "Stampa della busta in corso...";
    QTest::newRow("the second of three") << 2 << 3 << "Busta 2 di 3";
    QTest::newRow("the last of many") << 250 << 250 << "Busta 250 di 250";
}

void TestReportProgressWindow::saysWhichEnvelopeOfHowMany()
{
    QFETCH(int, number);
    QFETCH(int, count);
    QFETCH(QString, text);
    ReportProgressWindow window(programCaptions());
    window.begin();
    window.setPage(1, 7); // what an earlier page of a longer job left there
    window.setPage(number, count);
    QCOMPARE(window.findChild<QLabel *>()->text(), text);
    window.end();
}

void TestReportProgressWindow::printOnTestQueueClosesWindowOnce()
{
    if (qEnvironmentVariableIsEmpty("PLINARO_TEST_PRINT_DIR"))
        QSKIP("PLINARO_TEST_PRINT_DIR is not set: run tools/test.sh, or eval \"$(tools/"
              "test-printer.sh start)\" before ctest, to print to the test queue");
    ReportProgressWindow window(programCaptions());
    QSignalSpy closed(&window, &ReportProgressWindow::closed);
    QCOMPARE(TQRFM().print(&window), PrintOutcome::Printed);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestReportProgressWindow)
#include "tst_reportprogresswindow.moc"

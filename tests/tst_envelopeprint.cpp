#include "TestPrinter.h"
#include "envelope/CupsQueue.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/PrintError.h"
#include "envelope/QREPU/QREPU.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <QtTest>
#include <functional>
#include <optional>

#include <signal.h>
#include <sys/resource.h>

// Printing for real: the filled form goes through CUPS to the default queue, which tools/test.sh
// sets up to write a PDF (tools/test-printer.sh); the PDF is read back.
class TestEnvelopePrint : public QObject
{
    Q_OBJECT

private slots:
    void printsFilledEnvelopeOnDefaultPrinter_data();
    void printsFilledEnvelopeOnDefaultPrinter();
    void cancelSendsNoJob_data();
    void cancelSendsNoJob();
    void pageNotWrittenWholeIsNotSent();
    void schedulerEndedWhileThePageIsSentIsSaid();
    void schedulerHungWhileThePageIsSentIsSaid();
    void noDefaultPrinterIsPrintError();
    void queueThatCannotTakeTheJobIsPrintError_data();
    void queueThatCannotTakeTheJobIsPrintError();
};

using namespace TestPrinter;

namespace {

// Runs an action when the progress window would show: the printer has been found, and the page is
// about to be drawn and sent.
class ActingProgress : public RecordingProgress
{
public:
    explicit ActingProgress(std::function<void()> action) : m_action(std::move(action)) { }
    void begin() override
    {
        RecordingProgress::begin();
        m_action();
    }

private:
    std::function<void()> m_action;
};

// Ends the test scheduler (SIGTERM), as a print service that stops or is restarted ends, and
// starts it again with its queue (tools/test-printer.sh, in the same folder) when this ends.
class EndedScheduler
{
public:
    EndedScheduler() : m_root(qEnvironmentVariable("PLINARO_TEST_PRINTER_ROOT"))
    {
        QFile pidFile(QDir(m_root).filePath(QStringLiteral("cupsd.pid")));
        if (m_root.isEmpty() || !pidFile.open(QIODevice::ReadOnly))
            return;
        m_pid = pidFile.readAll().trimmed().toLongLong();
        // Only the test's own scheduler, as tools/test-printer.sh checks before it stops one.
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(m_pid));
        if (m_pid <= 0 || !commandLine.open(QIODevice::ReadOnly)
            || !commandLine.readAll().contains(
                QDir(m_root).filePath("conf/cupsd.conf").toLocal8Bit())
            || ::kill(pid_t(m_pid), SIGTERM) != 0)
            m_pid = 0;
    }
    ~EndedScheduler()
    {
        if (m_pid > 0)
            QProcess::execute(QStringLiteral(TEST_PRINTER_SCRIPT),
                              {QStringLiteral("start"), m_root});
    }
    EndedScheduler(const EndedScheduler &) = delete;
    EndedScheduler &operator=(const EndedScheduler &) = delete;

    // True once the scheduler has exited (gone, or a zombie that nobody reaped).
    bool hasEnded() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
        if (m_pid <= 0)
            return false;
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
    }

private:
    QString m_root;
    qint64 m_pid = 0;
};

void fillForm(TQRFM &form, const QStringList &alignment = {"120", "20", "0", "0"})
{
    FillEnvelopeCaptions(form, samplePair());
    PositionEnvelopeLabels(form, {{alignment[0], alignment[1], alignment[2], alignment[3]}});
}

} // namespace

void TestEnvelopePrint::printsFilledEnvelopeOnDefaultPrinter_data()
{
    // Where the addressee's name, its postal code, its city and the sender's line start, in
    // layout units from the band.
    QTest::addColumn<QStringList>("alignment");
    QTest::addColumn<QPoint>("name");
    QTest::addColumn<QPoint>("postalCode");
    QTest::addColumn<QPoint>("city");
    QTest::addColumn<QPoint>("sender");
    // Empty: the shared test queue; else an lpadmin option of a side queue that is made default.
    QTest::addColumn<QString>("queueDefault");
    QTest::newRow("120, 20, 0, 0")
        << QStringList {"120", "20", "0", "0"} << QPoint(180, 220) << QPoint(30, 280)
        << QPoint(180, 280) << QPoint(24, 3) << QString();
    QTest::newRow("negative: up and left")
        << QStringList {"-50", "-20", "-3", "-10"} << QPoint(140, 50) << QPoint(-10, 110)
        << QPoint(140, 110) << QPoint(14, 0) << QString();
    // Each of these defaults, left to the queue, would repeat, move, scale or drop the envelope.
    QTest::newRow("a queue that prints two copies by default")
        << QStringList {"120", "20", "0", "0"} << QPoint(180, 220) << QPoint(30, 280)
        << QPoint(180, 280) << QPoint(24, 3) << QStringLiteral("copies-default=2");
    QTest::newRow("a queue that fits pages to the sheet by default")
        << QStringList {"120", "20", "0", "0"} << QPoint(180, 220) << QPoint(30, 280)
        << QPoint(180, 280) << QPoint(24, 3) << QStringLiteral("fit-to-page-default=true");
    QTest::newRow("a queue that scales pages to fill the sheet by default")
        << QStringList {"120", "20", "0", "0"} << QPoint(180, 220) << QPoint(30, 280)
        << QPoint(180, 280) << QPoint(24, 3) << QStringLiteral("print-scaling-default=fill");
    QTest::newRow("a queue that prints two pages a sheet by default")
        << QStringList {"120", "20", "0", "0"} << QPoint(180, 220) << QPoint(30, 280)
        << QPoint(180, 280) << QPoint(24, 3) << QStringLiteral("number-up-default=2");
    QTest::newRow("a queue that mirrors pages by default")
        << QStringList {"120", "20", "0", "0"} << QPoint(180, 220) << QPoint(30, 280)
        << QPoint(180, 280) << QPoint(24, 3) << QStringLiteral("mirror-default=true");
    QTest::newRow("a queue that prints even pages only by default")
        << QStringList {"120", "20", "0", "0"} << QPoint(180, 220) << QPoint(30, 280)
        << QPoint(180, 280) << QPoint(24, 3) << QStringLiteral("page-set-default=even");
    QTest::newRow("a queue that prints from page 2 by default")
        << QStringList {"120", "20", "0", "0"} << QPoint(180, 220) << QPoint(30, 280)
        << QPoint(180, 280) << QPoint(24, 3) << QStringLiteral("page-ranges-default=2-9");
    // The side queues' own paper is Letter already (the driver's default); A5 and a portrait,
    // two-sided default must not change the sheet or the positions either.
    QTest::newRow("a queue whose paper is A5")
        << QStringList {"120", "20", "0", "0"} << QPoint(180, 220) << QPoint(30, 280)
        << QPoint(180, 280) << QPoint(24, 3) << QStringLiteral("PageSize=A5");
    QTest::newRow("a queue that prints portrait on both sides by default")
        << QStringList {"120", "20", "0", "0"} << QPoint(180, 220) << QPoint(30, 280)
        << QPoint(180, 280) << QPoint(24, 3)
        << QStringLiteral("orientation-requested-default=3 Duplex=DuplexNoTumble");
}

void TestEnvelopePrint::printsFilledEnvelopeOnDefaultPrinter()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QStringList, alignment);
    QFETCH(QPoint, name);
    QFETCH(QPoint, postalCode);
    QFETCH(QPoint, city);
    QFETCH(QPoint, sender);
    QFETCH(QString, queueDefault);
    QString pdf = pdfPath();
    std::optional<SideQueue> side;
    if (!queueDefault.isEmpty()) {
        pdf = QDir(qEnvironmentVariable(kPrintDirVariable)).filePath(QStringLiteral("side.pdf"));
        side.emplace(QStringLiteral("plinaro-side"), QUrl::fromLocalFile(pdf).toString(),
                     QStringList {QStringLiteral("-o"), queueDefault});
        QVERIFY2(side->isReady(), "could not set up the side queue");
    }
    QFile::remove(pdf);
    TQRFM form;
    fillForm(form, alignment);
    RecordingProgress progress;

    QCOMPARE(form.print(&progress), PrintOutcome::Printed);
    QCOMPARE(progress.begun, 1);
    QCOMPARE(progress.ended, 1);
    QCOMPARE(progress.pages, QList<QPoint> {QPoint(1, 1)});

    QTRY_VERIFY_WITH_TIMEOUT(lpstat({QStringLiteral("-o")}).isEmpty() && QFileInfo(pdf).size() > 0,
                             30000);
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(pdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    const PdfText::Page &page = pages[0];
    QVERIFY2(qAbs(page.width - 297) < 1 && qAbs(page.height - 210) < 1,
             qPrintable(QStringLiteral("the sheet came out %1 x %2 mm, not A4 landscape")
                            .arg(page.width, 0, 'f', 1)
                            .arg(page.height, 0, 'f', 1)));
    QVERIFY2(page.rotation == 0 || page.rotation == 270,
             qPrintable(QStringLiteral("unexpected page rotation %1").arg(page.rotation)));

    struct Expected
    {
        const char *word;
        QPoint at;
    };
    for (const Expected &e : {Expected {"Ditta", name}, Expected {"20121", postalCode},
                              Expected {"Milano", city}, Expected {"Mittente", sender}}) {
        const PdfText::Word *word = PdfText::find(page, QString::fromLatin1(e.word));
        QVERIFY2(word, e.word);
        const QPointF at = landscapeTopLeft(page, *word);
        QVERIFY2(qAbs(at.x() - expectedMm(e.at.x())) < PdfText::kToleranceMm,
                 qPrintable(QStringLiteral("%1 left at %2 mm").arg(e.word).arg(at.x())));
        QVERIFY2(qAbs(at.y() - expectedMm(e.at.y())) < PdfText::kToleranceMm,
                 qPrintable(QStringLiteral("%1 top at %2 mm").arg(e.word).arg(at.y())));
    }
}

void TestEnvelopePrint::cancelSendsNoJob_data()
{
    QTest::addColumn<int>("cancelFromLook");
    QTest::newRow("cancelled before the page is drawn") << 1;
    // Annulla pressed while the events were let through after the page was drawn.
    QTest::newRow("cancelled while the page is drawn") << 2;
}

void TestEnvelopePrint::cancelSendsNoJob()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(int, cancelFromLook);
    const QString jobsBefore = allJobs();
    TQRFM form;
    fillForm(form);
    RecordingProgress cancelling(cancelFromLook);

    QCOMPARE(form.print(&cancelling), PrintOutcome::Cancelled);
    QCOMPARE(cancelling.looks, cancelFromLook);
    QCOMPARE(cancelling.ended, 1);
    QCOMPARE(allJobs(), jobsBefore);
}

// The page goes to the scheduler through a file in the temporary folder. A file-size limit cuts it
// as a full disk does: the cut page must not go out as a print.
void TestEnvelopePrint::pageNotWrittenWholeIsNotSent()
{
    REQUIRE_TEST_PRINTER();
    const QString jobsBefore = allJobs();
    TQRFM form;
    fillForm(form);
    RecordingProgress progress;
    rlimit limit {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &limit) == 0);
    const rlimit small {4096, limit.rlim_max};
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN); // a write over the limit fails instead
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    std::optional<PrintError> failure;
    try {
        form.print(&progress);
    } catch (const PrintError &error) {
        failure = error;
    }
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, oldSignal);

    QVERIFY2(failure, "a page cut short was reported as printed");
    QCOMPARE(failure->kind(), PrintError::Kind::PageNotWritten);
    QCOMPARE(failure->path(), QDir::tempPath());
    QCOMPARE(failure->osError(), EFBIG);
    QCOMPARE(progress.ended, 1);
    QCOMPARE(allJobs(), jobsBefore);
}

// A scheduler that ends, or hangs until libcups gives up, once the printer has been found: the
// printer was said to have refused the envelope ("errore 0x0500").
void TestEnvelopePrint::schedulerEndedWhileThePageIsSentIsSaid()
{
    REQUIRE_TEST_PRINTER();
    TQRFM form;
    fillForm(form);
    std::optional<EndedScheduler> ended;
    ActingProgress progress([&ended] {
        ended.emplace();
        QTRY_VERIFY(ended->hasEnded());
    });
    try {
        form.print(&progress);
        QFAIL("a page sent to a scheduler that had ended was reported as printed");
    } catch (const PrintError &error) {
        QCOMPARE(error.kind(), PrintError::Kind::JobRefused);
        QCOMPARE(error.refusal(), PrintError::Refusal::ServiceFailed);
    }
    QVERIFY(ended && ended->hasEnded());
    ended.reset(); // started again for the tests that follow
    QVERIFY(lpstat({QStringLiteral("-r")}).contains(QStringLiteral("is running")));
}

// A scheduler that hangs once the printer has been found: the job's request gives up after the
// bound instead of freezing the window for minutes, and the print is told as unanswered.
void TestEnvelopePrint::schedulerHungWhileThePageIsSentIsSaid()
{
    REQUIRE_TEST_PRINTER();
    TQRFM form;
    fillForm(form);
    std::optional<StoppedScheduler> hung;
    ActingProgress progress([&hung] {
        hung.emplace();
        QTRY_VERIFY(hung->isStopped());
    });
    QElapsedTimer waited;
    waited.start();
    try {
        form.print(&progress);
        QFAIL("a page sent to a hung scheduler was reported as printed");
    } catch (const PrintError &error) {
        QCOMPARE(error.kind(), PrintError::Kind::SpoolerSilent);
        QCOMPARE(error.server(), qEnvironmentVariable("CUPS_SERVER"));
    }
    // The bound, and one more for the cancel of a job that may have been created.
    QVERIFY2(waited.elapsed() < 2 * CupsQueue::kAnswerBound.count() + 2000,
             qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(progress.ended, 1);
    hung.reset();
    // The request the scheduler reads once it runs again may leave a job without its document,
    // which would never print: it goes, so that the tests after this one find the queue empty.
    QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-a")});
    QTRY_VERIFY_WITH_TIMEOUT(lpstat({QStringLiteral("-o")}).isEmpty(), 10000);
    QFile::remove(pdfPath());
    QCOMPARE(form.print(nullptr), PrintOutcome::Printed);
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
}

void TestEnvelopePrint::noDefaultPrinterIsPrintError()
{
    if (!defaultPrinterName().isEmpty())
        QSKIP("a default printer is installed; the ctest entry tst_envelopeprint_noprinter runs "
              "this case against a scheduler that is not there");
    RecordingProgress progress;
    try {
        TQRFM().print(&progress);
        QFAIL("no PrintError");
    } catch (const PrintError &error) {
        QCOMPARE(error.kind(), PrintError::Kind::NoDefaultPrinter);
    }
    QCOMPARE(progress.begun, 0);
}

void TestEnvelopePrint::queueThatCannotTakeTheJobIsPrintError_data()
{
    QTest::addColumn<bool>("stopped"); // else it rejects jobs
    QTest::addColumn<PrintError::Kind>("kind");
    QTest::newRow("a queue that rejects jobs") << false << PrintError::Kind::JobRefused;
    // A held job would print once the queue is started again, after the user had given up on it
    // or pressed STAMPA again: nothing is sent.
    QTest::newRow("a stopped queue") << true << PrintError::Kind::QueueStopped;
}

void TestEnvelopePrint::queueThatCannotTakeTheJobIsPrintError()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(bool, stopped);
    QFETCH(PrintError::Kind, kind);
    SideQueue queue(QStringLiteral("plinaro-refusing"), QStringLiteral("file:///dev/null"), {});
    QVERIFY2(stopped ? queue.stop() : queue.refuseJobs(), "could not set up the queue");
    QCOMPARE(defaultPrinterName(), queue.name());
    const QString jobsBefore = allJobs();
    TQRFM form;
    fillForm(form);
    RecordingProgress progress;
    try {
        form.print(&progress);
        QFAIL("a job the queue could not take was reported as printed");
    } catch (const PrintError &error) {
        QCOMPARE(error.kind(), kind);
        QCOMPARE(error.printer(), queue.name());
        if (kind == PrintError::Kind::JobRefused)
            QCOMPARE(error.refusal(), PrintError::Refusal::NotAccepting);
    }
    // Told before the progress window shows.
    QCOMPARE(progress.begun, 0);
    QCOMPARE(allJobs(), jobsBefore);
}

QTEST_MAIN(TestEnvelopePrint)
#include "tst_envelopeprint.moc"

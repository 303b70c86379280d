#pragma once

// The test queue that tools/test.sh sets up (tools/test-printer.sh): its PDF, its jobs, and where
// a printed word stands on the landscape page.

#include "PdfText.h"
#include "PrintSamples.h"

#include "envelope/PrintProgress.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <optional>

#include <signal.h>

namespace TestPrinter {

inline constexpr const char *kPrintDirVariable = "PLINARO_TEST_PRINT_DIR";

inline QString pdfPath()
{
    return QDir(qEnvironmentVariable(kPrintDirVariable)).filePath(QStringLiteral("print.pdf"));
}

inline QString lpstat(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("lpstat"), arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Every job the scheduler knows, finished ones included: unchanged means nothing was sent.
inline QString allJobs()
{
    return lpstat({QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
}

// The default destination as lpstat -d names it (LPDEST, lpoptions, the server's default), or
// nothing when there is none or no scheduler answers.
inline QString defaultPrinterName()
{
    const QString said = lpstat({QStringLiteral("-d")});
    const QString prefix = QStringLiteral("system default destination: ");
    return said.startsWith(prefix) ? said.mid(prefix.size()).trimmed() : QString();
}

// True once the queue is empty and the PDF has been written.
inline bool printed()
{
    return lpstat({QStringLiteral("-o")}).isEmpty() && QFileInfo(pdfPath()).size() > 0;
}

// Where a word stands on the landscape page. The queue may lay the page on a portrait sheet,
// turned a quarter, and mark that sheet as shown turned back (rotation 270); pdftotext then gives
// the portrait sheet's coordinates.
inline QPointF landscapeTopLeft(const PdfText::Page &page, const PdfText::Word &word)
{
    if (page.rotation == 0 && page.width > page.height)
        return {word.xMin, word.yMin};
    const double portraitHeight = page.rotation == 0 ? page.height : page.width;
    return {portraitHeight - word.yMax, word.xMin};
}

// Where a word printed on a page the program turned stands on the landscape page: turned left,
// the landscape page's top-left corner is at the sheet's bottom left; turned right, at its top
// right. The sheet is upright (rotation 0).
inline QPointF turnedBackTopLeft(const PdfText::Page &sheet, const PdfText::Word &word,
                                 bool turnedLeft)
{
    if (turnedLeft)
        return {sheet.height - word.yMax, word.xMin};
    return {word.yMin, sheet.width - word.xMax};
}

// The scheduler's page-log line of the last job that ended on the printer, split at blanks:
// printer, user, job, date (two fields), "total", pages, billing, host, job name, media, sides.
inline QStringList lastPageLogEntry(const QString &printer)
{
    QFile log(QDir(qEnvironmentVariable("PLINARO_TEST_PRINTER_ROOT"))
                  .filePath(QStringLiteral("log/page_log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList last;
    for (const QByteArray &line : log.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u' ');
        if (fields.size() >= 11 && fields[0] == printer && fields[5] == QStringLiteral("total"))
            last = fields;
    }
    return last;
}

// Counts what the printer asked of the progress window, and cancels from the given look at Cancel
// on (1: the first; 0: never).
class RecordingProgress : public PrintProgress
{
public:
    explicit RecordingProgress(int cancelFromLook = 0) : m_cancelFromLook(cancelFromLook) { }
    void begin() override { ++begun; }
    void setPage(int number, int count) override { pages << QPoint(number, count); }
    bool isCancelled() override { return m_cancelFromLook > 0 && ++looks >= m_cancelFromLook; }
    void end() override { ++ended; }

    int begun = 0;
    int ended = 0;
    int looks = 0;
    QList<QPoint> pages; // number, count: as setPage was called

private:
    int m_cancelFromLook = 0;
};

// A second queue on the test scheduler, made this process's default through LPDEST, with lpadmin
// options of its own; the shared default queue is left as it is.
class SideQueue
{
public:
    SideQueue(const QString &name, const QString &device, const QStringList &options,
              const QString &ppd
              = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"))
        : m_name(name)
    {
        m_ready = run("lpadmin", QStringList {"-p", name, "-E", "-v", device, "-P", ppd} + options);
        qputenv("LPDEST", name.toLocal8Bit());
    }
    ~SideQueue()
    {
        qunsetenv("LPDEST");
        run("lpadmin", {"-x", m_name});
    }
    SideQueue(const SideQueue &) = delete;
    SideQueue &operator=(const SideQueue &) = delete;

    bool isReady() const { return m_ready; }
    const QString &name() const { return m_name; }
    // A queue that turns jobs away, or one stopped (as CUPS stops a queue whose printer cannot be
    // reached), which takes jobs and holds them.
    bool refuseJobs() { return m_ready = m_ready && run("cupsreject", {m_name}); }
    bool stop() { return m_ready = m_ready && run("cupsdisable", {m_name}); }

private:
    static bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QString m_name;
    bool m_ready = false;
};

// Another printer on the test scheduler, beside the default queue and leaving the default as it
// is: its jobs go to NAME.pdf in the print folder. The driver is a PPD file, or a model that
// lpadmin -m takes (drv:///sample.drv/generic.ppd). Removed again when this ends.
class NamedQueue
{
public:
    explicit NamedQueue(const QString &name,
                        const QString &driver
                        = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"),
                        const QStringList &options = {})
        : m_name(name),
          m_pdfPath(QDir(qEnvironmentVariable(kPrintDirVariable)).filePath(name + ".pdf"))
    {
        QFile::remove(m_pdfPath);
        const QString how = driver.startsWith(u'/') ? QStringLiteral("-P") : QStringLiteral("-m");
        QProcess process;
        process.start(QStringLiteral("lpadmin"),
                      QStringList {"-p", name, "-E", "-v",
                                   QUrl::fromLocalFile(m_pdfPath).toString(), how, driver}
                          + options);
        m_ready = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
    ~NamedQueue() { remove(); }
    NamedQueue(const NamedQueue &) = delete;
    NamedQueue &operator=(const NamedQueue &) = delete;

    bool isReady() const { return m_ready; }
    const QString &name() const { return m_name; }
    const QString &pdfPath() const { return m_pdfPath; }
    // True once no job waits on the scheduler and this queue's PDF has been written.
    bool printed() const
    {
        return lpstat({QStringLiteral("-o")}).isEmpty() && QFileInfo(m_pdfPath).size() > 0;
    }
    // The printer taken away, as an administrator removes it.
    void remove()
    {
        if (!m_ready)
            return;
        QProcess process;
        process.start(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name});
        process.waitForFinished(10000);
        m_ready = false;
    }

private:
    QString m_name;
    QString m_pdfPath;
    bool m_ready = false;
};

// The test driver that turns a landscape page clockwise (tests/turning-printer.ppd) as its twin
// that turns it anticlockwise, written into the folder; its path, or nothing when it could not
// be written.
inline QString anticlockwiseTwin(const QString &clockwisePpd, const QString &folder)
{
    QFile source(clockwisePpd);
    const QString path = QDir(folder).filePath(QStringLiteral("anticlockwise.ppd"));
    QFile twin(path);
    if (!source.open(QIODevice::ReadOnly) || !twin.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray text = source.readAll().replace("*LandscapeOrientation: Minus90",
                                                     "*LandscapeOrientation: Plus90");
    return twin.write(text) == text.size() ? path : QString();
}

// What the scheduler holds of the printer's last job: its attributes (job-name, media,
// media-source, InputSlot) by name, as ipptool reads them back over the test scheduler's socket;
// empty when it has no job or cannot be asked.
inline QMap<QString, QString> lastJobAttributes(const QString &printer)
{
    // The newest job's number: Get-Jobs would answer the oldest 500 first.
    int job = 0;
    const QRegularExpression id(
        QStringLiteral("^%1-(\\d+) ").arg(QRegularExpression::escape(printer)));
    for (const QString &line :
         lpstat({QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), printer})
             .split(u'\n')) {
        const QRegularExpressionMatch match = id.match(line);
        if (match.hasMatch())
            job = std::max(job, match.captured(1).toInt());
    }
    QTemporaryDir folder;
    const QString testFile = folder.filePath(QStringLiteral("job.test"));
    QFile test(testFile);
    if (job == 0 || !test.open(QIODevice::WriteOnly))
        return {};
    test.write(
        "{\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
        " ATTR charset attributes-charset utf-8\n"
        " ATTR naturalLanguage attributes-natural-language en\n"
        " ATTR uri printer-uri $uri\n ATTR integer job-id $job\n"
        " ATTR name requesting-user-name $user\n"
        " ATTR keyword requested-attributes job-id,job-name,media,media-source,InputSlot\n}\n");
    test.close();
    const QString socket = qEnvironmentVariable("CUPS_SERVER");
    const QString uri = QStringLiteral("ipp://%1/printers/%2")
                            .arg(QString::fromLatin1(QUrl::toPercentEncoding(socket)), printer);
    QProcess ipptool;
    ipptool.start(QStringLiteral("ipptool"),
                  {QStringLiteral("-tv"), QStringLiteral("-d"), QStringLiteral("job=%1").arg(job),
                   uri, testFile});
    if (!ipptool.waitForFinished(10000))
        return {};
    // The request comes first, then the answer's status and the job's attributes.
    QMap<QString, QString> attributes;
    const QRegularExpression line(QStringLiteral("^\\s*([A-Za-z-]+) \\([^)]*\\) = (.*)$"));
    bool answer = false;
    for (const QString &text : QString::fromUtf8(ipptool.readAllStandardOutput()).split(u'\n')) {
        answer = answer || text.trimmed().startsWith(QStringLiteral("status-code = "));
        const QRegularExpressionMatch match = line.match(text);
        if (answer && match.hasMatch()
            && !match.captured(1).startsWith(QStringLiteral("attributes-")))
            attributes[match.captured(1)] = match.captured(2);
    }
    return attributes.value(QStringLiteral("job-id")).toInt() == job ? attributes
                                                                     : QMap<QString, QString>();
}

// A queue of the PDF driver whose every sheet comes out moved 3.0 mm right and 2.0 mm up on the
// sheet as the printer holds it (tests/shift-filter.sh, its last filter). On the landscape page
// the program draws, which such a queue lays on an upright sheet, that is 2.0 mm right and 3.0 mm
// down. Unmoved, the same path without the shift: the filter rewrites the page's fonts, and the
// words' boxes read back are compared through the same path. The scheduler runs filters only
// from folders that others cannot write: the filter and its driver go into the scheduler's own.
class ShiftedQueue
{
public:
    static constexpr double kRightMm = 2.0; // on the landscape page
    static constexpr double kDownMm = 3.0;

    enum class Shift { Moved, Unmoved };

    ShiftedQueue(const QString &name, const QString &filterSource, Shift shift)
    {
        const QDir root(qEnvironmentVariable("PLINARO_TEST_PRINTER_ROOT"));
        const QString folder = root.filePath(name);
        const QString filter = QDir(folder).filePath(QStringLiteral("shift-filter"));
        const QString ppd = QDir(folder).filePath(QStringLiteral("shifted.ppd"));
        QDir().mkpath(folder);
        QFile script(filterSource);
        QFile filterCopy(filter);
        QFile source(QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"));
        QFile driver(ppd);
        if (!script.open(QIODevice::ReadOnly)
            || !filterCopy.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || !source.open(QIODevice::ReadOnly)
            || !driver.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QByteArray text = script.readAll();
        if (shift == Shift::Unmoved)
            text.replace("8.50394 5.66929 translate", "0 0 translate");
        filterCopy.write(text);
        filterCopy.close();
        QFile::setPermissions(folder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                  | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                  | QFile::ExeGroup);
        QFile::setPermissions(filter,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                  | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                  | QFile::ExeGroup);
        driver.write(source.readAll().replace("*cupsFilter: \"application/vnd.cups-pdf 0 -\"",
                                              "*cupsFilter: \"application/vnd.cups-pdf 0 "
                                                  + filter.toLocal8Bit() + '"'));
        driver.close();
        m_queue.emplace(name, ppd);
    }

    bool isReady() const { return m_queue && m_queue->isReady(); }
    const NamedQueue &queue() const { return *m_queue; }

private:
    std::optional<NamedQueue> m_queue;
};

// The test scheduler stopped with SIGSTOP, as a hung one is: it still takes connections and
// answers nothing. It is continued when this ends, and in any case by a watchdog of its own after
// kWatchdogSeconds, so that a test that hangs on it, crashes or is killed cannot leave it stopped
// for the tests that follow.
class StoppedScheduler
{
public:
    static constexpr int kWatchdogSeconds = 30;

    StoppedScheduler()
    {
        const QString root = qEnvironmentVariable("PLINARO_TEST_PRINTER_ROOT");
        QFile pidFile(QDir(root).filePath(QStringLiteral("cupsd.pid")));
        if (root.isEmpty() || !pidFile.open(QIODevice::ReadOnly))
            return;
        const qint64 pid = pidFile.readAll().trimmed().toLongLong();
        // Only the test's own scheduler, as tools/test-printer.sh checks before it stops one.
        const QByteArray config = QDir(root).filePath("conf/cupsd.conf").toLocal8Bit();
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid <= 0 || !commandLine.open(QIODevice::ReadOnly)
            || !commandLine.readAll().contains(config))
            return;
        QProcess watchdog;
        watchdog.setProgram(QStringLiteral("sh"));
        watchdog.setArguments(
            {QStringLiteral("-c"),
             QStringLiteral("sleep %1; kill -CONT %2").arg(kWatchdogSeconds).arg(pid)});
        // Holding the test's output open would keep ctest waiting for it.
        watchdog.setStandardInputFile(QProcess::nullDevice());
        watchdog.setStandardOutputFile(QProcess::nullDevice());
        watchdog.setStandardErrorFile(QProcess::nullDevice());
        if (!watchdog.startDetached(&m_watchdogPid))
            return;
        m_watchdogStarted.start();
        if (::kill(pid_t(pid), SIGSTOP) == 0)
            m_pid = pid;
    }
    ~StoppedScheduler() { resume(); }
    StoppedScheduler(const StoppedScheduler &) = delete;
    StoppedScheduler &operator=(const StoppedScheduler &) = delete;

    // True once the kernel shows the scheduler stopped ("T" in /proc/PID/stat).
    bool isStopped() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
        if (m_pid <= 0 || !stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) == "T";
    }

    void resume()
    {
        if (m_pid > 0)
            ::kill(pid_t(m_pid), SIGCONT);
        m_pid = 0;
        // A watchdog left waiting would continue a later stop too early; one whose time has come
        // has ended, and its number may belong to another process by now.
        if (m_watchdogPid > 0 && !m_watchdogStarted.hasExpired(kWatchdogSeconds * 1000 - 1000))
            ::kill(pid_t(m_watchdogPid), SIGTERM);
        m_watchdogPid = 0;
    }

private:
    qint64 m_pid = 0;
    qint64 m_watchdogPid = 0;
    QElapsedTimer m_watchdogStarted;
};

} // namespace TestPrinter

#define REQUIRE_TEST_PRINTER()                                                                     \
    if (qEnvironmentVariableIsEmpty(TestPrinter::kPrintDirVariable))                               \
        QSKIP("PLINARO_TEST_PRINT_DIR is not set: run tools/test.sh, or eval \"$(tools/"           \
              "test-printer.sh start)\" before ctest, to print to the test queue");

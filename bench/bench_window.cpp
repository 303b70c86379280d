// The archive commands on the real main window, offscreen, against plain file tools.
//   bench_window mostra FOLDER [ROUNDS]   MOSTRA until the list is full   vs  cat indir.salvi
//   bench_window pick FOLDER [ROUNDS]     picking the list's last line    vs  cat indir.salvi
//   bench_window salva FOLDER [ROUNDS]    SALVA: append + fdatasync       vs  dd oflag=append,dsync
//   bench_window memory EMPTY FULL        peak memory after MOSTRA, FULL minus EMPTY
// FOLDER is the working folder that holds indir.salvi. For salva its archive must have room for
// one more record; every save is cut off again afterwards, so each round sees the same file.

#include "BenchSupport.h"
#include "TypicalPair.h"
#include "WindowHarness.h"

#include "app/MainU/ArchiveListModel.h"
#include "app/MainU/ArchiveListView.h"
#include "app/MainU/MainU.h"
#include "archive/AddressArchive.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char *const kArchive = "indir.salvi";

double catMs(const std::string &folder)
{
    return Bench::run({"cat", kArchive}, folder, {}, "/dev/null").wallMs;
}

void measureMostra(const std::string &folder, int rounds)
{
    WindowHarness harness(folder);
    TMainFM &window = harness.window();
    std::vector<double> untilPainted;
    const auto mostra = [&] {
        const double started = Bench::nowMs();
        window.MostraBtnClick();
        const double full = Bench::nowMs() - started;
        // The view lays out and paints the new rows on its next pass of the event loop.
        QCoreApplication::processEvents();
        untilPainted.push_back(Bench::nowMs() - started);
        if (window.listModel()->rowCount() == 0)
            Bench::fail(QStringLiteral("MOSTRA left the list empty"));
        return full;
    };
    mostra();
    catMs(folder);
    untilPainted.clear();
    const auto m = Bench::interleavedMedians(rounds, {mostra, [&] { return catMs(folder); }});
    Bench::printFigure("mostra", m[0], m[1], "ms");
    Bench::printFigure("mostra_painted", Bench::median(untilPainted), m[1], "ms");
    Bench::printNote(
        QStringLiteral("mostra: %1 lines in the list").arg(window.listModel()->rowCount()));
}

// A key that no line starts with, typed in the list: the worst case of the search as you type,
// a pass over the whole file. Given as a note: it has no baseline of its own.
void measureTypingInTheList(TMainFM &window, int rounds)
{
    ArchiveListView *list = window.list();
    std::vector<double> took;
    for (int round = 0; round < rounds; ++round) {
        list->setCurrentIndex(window.listModel()->index(0));
        const double started = Bench::nowMs();
        list->keyboardSearch(QStringLiteral("x"));
        took.push_back(Bench::nowMs() - started);
        if (list->currentIndex().row() != 0)
            Bench::fail(QStringLiteral("a key no line starts with moved the list"));
    }
    Bench::printNote(QStringLiteral("typing in the list: a key no line starts with takes %1 ms "
                                    "(one pass over the whole file)")
                         .arg(Bench::median(took), 0, 'f', 1));
}

void measurePick(const std::string &folder, int rounds)
{
    WindowHarness harness(folder);
    TMainFM &window = harness.window();
    window.MostraBtnClick();
    const int lastRow = window.listModel()->rowCount() - 1;
    if (lastRow < 0)
        Bench::fail(QStringLiteral("the list is empty after MOSTRA"));
    window.list()->setCurrentIndex(window.listModel()->index(lastRow));
    QCoreApplication::processEvents();
    const QString expected = window.box(Field::INTEST1)->text();
    const auto pick = [&] {
        window.box(Field::INTEST1)->clear();
        const double started = Bench::nowMs();
        window.ListBox1Click();
        const double took = Bench::nowMs() - started;
        if (window.box(Field::INTEST1)->text().isEmpty()
            || (!expected.isEmpty() && window.box(Field::INTEST1)->text() != expected))
            Bench::fail(QStringLiteral("picking the last line did not load its record"));
        return took;
    };
    pick();
    const auto m = Bench::interleavedMedians(rounds, {pick, [&] { return catMs(folder); }});
    Bench::printFigure("pick", m[0], m[1], "ms");
    measureTypingInTheList(window, rounds);
}

// The three ways of appending one record take turns on the same archive; each append is cut off
// again, so that every round sees the same file.
class AppendRounds
{
public:
    explicit AppendRounds(const std::string &folder)
        : m_folder(folder), m_path(QString::fromStdString(folder + "/" + kArchive)),
          m_size(QFile(m_path).size()), m_recordPath(folder + "/one-record.bin")
    {
        if (m_size / AddressRecord::kSize >= AddressArchive::kMaxRecords)
            Bench::fail(QStringLiteral("%1 is full: SALVA needs room for one record").arg(m_path));
        m_record = WindowHarness::writeRecordFile(m_recordPath);
    }
    ~AppendRounds() { ::unlink(m_recordPath.c_str()); }
    AppendRounds(const AppendRounds &) = delete;
    AppendRounds &operator=(const AppendRounds &) = delete;

    double salva(TMainFM &window)
    {
        window.setBoxes(typicalPair());
        const double started = Bench::nowMs();
        window.SalvaBtnClick();
        return finish(Bench::nowMs() - started, "SALVA", m_size / AddressRecord::kSize + 1);
    }

    double dd()
    {
        const Bench::Finished done
            = Bench::run({"dd", "if=" + m_recordPath, std::string("of=") + kArchive, "bs=348",
                          "count=1", "oflag=append,dsync", "conv=notrunc", "status=none"},
                         m_folder);
        return finish(done.wallMs, "dd", -1);
    }

    // What dd does, without starting a process.
    double inProcess()
    {
        const double started = Bench::nowMs();
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_DSYNC);
        const bool written
            = fd >= 0 && ::write(fd, m_record.constData(), m_record.size()) == m_record.size();
        if (fd >= 0)
            ::close(fd);
        return finish(written ? Bench::nowMs() - started : -1, "the plain append", -1);
    }

private:
    // Checks the append and cuts it off. wholeRecords: what the file must hold now, or -1 for
    // "one record more than before" (an append that does not overwrite the partial tail).
    double finish(double took, const char *who, qint64 wholeRecords)
    {
        const qint64 expected = wholeRecords < 0 ? m_size + AddressRecord::kSize
                                                 : wholeRecords * AddressRecord::kSize;
        if (took < 0 || QFile(m_path).size() != expected)
            Bench::fail(QStringLiteral("%1 did not append its record").arg(QLatin1String(who)));
        if (!QFile::resize(m_path, m_size))
            Bench::fail(QStringLiteral("cannot cut %1 back").arg(m_path));
        return took;
    }

    std::string m_folder;
    QString m_path;
    qint64 m_size = 0;
    std::string m_recordPath;
    QByteArray m_record;
};

void measureSalva(const std::string &folder, int rounds)
{
    WindowHarness harness(folder);
    AppendRounds append(folder);
    append.salva(harness.window());
    append.dd();
    const auto m = Bench::interleavedMedians(rounds,
                                             {[&] { return append.salva(harness.window()); },
                                              [&] { return append.dd(); },
                                              [&] { return append.inProcess(); }});
    Bench::printFigure("salva", m[0], m[1], "ms");
    Bench::printNote(QStringLiteral("salva: dd's time includes starting a process; the same "
                                    "append with O_DSYNC inside this process takes %1 ms")
                         .arg(m[2], 0, 'f', 2));
}

// One fresh process per reading, so that each peak is that run's own.
void memoryChild(const std::string &folder)
{
    WindowHarness harness(folder);
    harness.window().MostraBtnClick();
    // Let the view lay the rows out and paint them, however many passes that takes.
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
    std::printf("%ld %ld %ld\n", Bench::selfStatusKb("VmHWM"), Bench::selfStatusKb("RssAnon"),
                Bench::selfStatusKb("RssFile"));
}

struct MemoryReading
{
    double hwmMb = 0;
    double anonMb = 0;
    double fileMb = 0;
};

MemoryReading readMemory(const std::string &folder)
{
    const Bench::Finished done = Bench::run(
        {QCoreApplication::applicationFilePath().toStdString(), "memory-child", folder}, folder);
    long hwm = -1;
    long anon = -1;
    long file = -1;
    if (std::sscanf(done.output.constData(), "%ld %ld %ld", &hwm, &anon, &file) != 3 || hwm < 0)
        Bench::fail(
            QStringLiteral("the memory reading in %1 failed").arg(QString::fromStdString(folder)));
    return {hwm / 1024.0, anon / 1024.0, file / 1024.0};
}

void measureMemory(const std::string &emptyFolder, const std::string &fullFolder, int rounds)
{
    std::vector<double> hwm;
    std::vector<double> anon;
    std::vector<double> file;
    for (int round = 0; round < rounds; ++round) {
        const MemoryReading empty = readMemory(emptyFolder);
        const MemoryReading full = readMemory(fullFolder);
        hwm.push_back(full.hwmMb - empty.hwmMb);
        anon.push_back(full.anonMb - empty.anonMb);
        file.push_back(full.fileMb - empty.fileMb);
    }
    Bench::printFigure("memory_mostra", Bench::median(hwm), "MB");
    Bench::printNote(QStringLiteral("memory_mostra: after MOSTRA, anonymous memory grows by %1 MB "
                                    "and file-backed pages by %2 MB")
                         .arg(Bench::median(anon), 0, 'f', 1)
                         .arg(Bench::median(file), 0, 'f', 1));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr,
                     "usage: bench_window mostra|pick|salva FOLDER [ROUNDS]\n"
                     "       bench_window memory EMPTY_FOLDER FULL_FOLDER [ROUNDS]\n");
        return 2;
    }
    const QString mode = args[1];
    const std::string folder = args[2].toStdString();
    const int last = mode == QLatin1String("memory") ? 4 : 3;
    const int rounds = args.size() > last ? std::max(5, args[last].toInt()) : 11;
    if (mode == QLatin1String("mostra"))
        measureMostra(folder, rounds);
    else if (mode == QLatin1String("pick"))
        measurePick(folder, rounds);
    else if (mode == QLatin1String("salva"))
        measureSalva(folder, rounds);
    else if (mode == QLatin1String("memory") && args.size() > 3)
        measureMemory(folder, args[3].toStdString(), std::max(5, rounds / 2));
    else if (mode == QLatin1String("memory-child"))
        memoryChild(folder);
    else
        Bench::fail(QStringLiteral("unknown mode %1").arg(mode));
    return 0;
}

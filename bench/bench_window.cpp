// The archive commands on the real main window, offscreen, against plain file tools.
//   bench_window mostra FOLDER [ROUNDS]   MOSTRA until the list is painted  vs  cat indir.salvi
//   bench_window pick FOLDER [ROUNDS]     picking the list's last line      vs  cat indir.salvi
//   bench_window salva FOLDER [ROUNDS]    SALVA: append + fdatasync         vs  dd
//   oflag=append,dsync bench_window memory EMPTY FULL        anonymous memory after MOSTRA, FULL
//   minus EMPTY
// Beside MOSTRA, the pick and the memory it prints the floor they stand on: the kernel's copy of
// the file into a buffer, and Qt's list view laying out and keeping that many rows.
// FOLDER is the working folder that holds indir.salvi. For salva its archive must have room for
// one more record; every save is cut off again afterwards, so each round sees the same file.

#include "BenchSupport.h"
#include "RecordReads.h"
#include "TypicalPair.h"
#include "WindowHarness.h"

#include "app/window/ArchiveListModel.h"
#include "app/window/ArchiveListView.h"
#include "app/window/MainU.h"
#include "archive/AddressArchive.h"
#include "tests/WindowControls.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPaintEvent>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char *const kArchive = "indir.salvi";

double catMs(const std::string &folder)
{
    return Bench::run({"cat", kArchive}, folder, {}, "/dev/null").wallMs;
}

// Whether a widget has been painted since it was last asked.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }

    // Runs the event loop until the widget has been painted.
    void waitForPaint()
    {
        for (int pass = 0; !m_painted && pass < 100000; ++pass)
            QCoreApplication::processEvents();
        if (!m_painted)
            Bench::fail(QStringLiteral("the list was never painted"));
        m_painted = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    bool m_painted = false;
};

// The kernel's part of a pass: the whole file read as the archive reads it, in reads of 4096
// records into one buffer, one byte of each record looked at.
double readFloorMs(const std::string &folder)
{
    const std::string path = folder + "/" + kArchive;
    const double started = Bench::nowMs();
    long marks = 0;
    Bench::forEachRecordRead(path, [&marks](const char *record) { marks += record[0] == '*'; });
    if (marks < 0)
        Bench::fail(QStringLiteral("unreachable"));
    return Bench::nowMs() - started;
}

// Rows of one size and a short text, as cheap as a model can be.
class PlainRows : public QAbstractListModel
{
public:
    void setRows(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::SizeHintRole)
            return QSize(ArchiveListModel::kLineWidth, ArchiveListModel::kLineHeight);
        return role == Qt::DisplayRole ? QVariant(QString::number(index.row())) : QVariant();
    }

private:
    int m_rows = 0;
};

// Qt's list view of the window's size, with uniform item sizes and scrolling a line at a time as
// the archive list does, over plain rows: Qt's part of a fill, in time and in memory.
class PlainList
{
public:
    PlainList()
    {
        m_view.setUniformItemSizes(true);
        m_view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // as the archive list
        m_view.setModel(&m_model);
        m_view.resize(505, 139);
        m_view.show();
        m_painted.waitForPaint();
    }

    // Fills the list with that many rows and waits until it is painted.
    void fill(int rows)
    {
        m_model.setRows(rows);
        m_painted.waitForPaint();
    }

private:
    PlainRows m_model;
    QListView m_view;
    PaintWatch m_painted {m_view.viewport()};
};

// From a model reset of that many plain rows until they are painted.
double qtListFloorMs(int rows, int rounds)
{
    PlainList list;
    std::vector<double> took;
    for (int round = 0; round < rounds; ++round) {
        list.fill(0);
        const double started = Bench::nowMs();
        list.fill(rows);
        took.push_back(Bench::nowMs() - started);
    }
    return Bench::median(took);
}

void measureMostra(const std::string &folder, int rounds)
{
    WindowHarness harness(folder);
    const ArchiveListModel *model = WindowControls::listModel(&harness.window());
    PaintWatch painted(WindowControls::list(&harness.window())->viewport());
    std::vector<double> untilFull;
    const auto mostra = [&] {
        const double started = Bench::nowMs();
        harness.click("MostraBtn");
        untilFull.push_back(Bench::nowMs() - started);
        painted.waitForPaint();
        const double took = Bench::nowMs() - started;
        if (model->rowCount() == 0)
            Bench::fail(QStringLiteral("MOSTRA left the list empty"));
        return took;
    };
    mostra();
    catMs(folder);
    untilFull.clear();
    const auto m = Bench::interleavedMedians(
        rounds, {mostra, [&] { return catMs(folder); }, [&] { return readFloorMs(folder); }});
    const int rows = model->rowCount();
    const double qtList = qtListFloorMs(rows, rounds);
    Bench::printFigure("mostra_painted", m[0], m[1], "ms");
    Bench::printFloor("mostra_painted", m[2] + qtList);
    Bench::printNote(QStringLiteral("mostra: %1 lines; the model is full after %2 ms, the file "
                                    "read alone takes %3 ms, Qt's list view lays out and paints "
                                    "that many plain rows in %4 ms")
                         .arg(rows)
                         .arg(Bench::median(untilFull), 0, 'f', 1)
                         .arg(m[2], 0, 'f', 1)
                         .arg(qtList, 0, 'f', 1));
}

// A key that no line starts with, typed in the list: the worst case of the search as you type,
// a pass over the whole file. Given as a note: it has no baseline of its own.
void measureTypingInTheList(const TMainFM &window, int rounds)
{
    QListView *list = WindowControls::list(&window);
    std::vector<double> took;
    for (int round = 0; round < rounds; ++round) {
        list->setCurrentIndex(list->model()->index(0, 0));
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
    const TMainFM &window = harness.window();
    harness.click("MostraBtn");
    ArchiveListView *list = WindowControls::list(&window);
    const int lastRow = list->model()->rowCount() - 1;
    if (lastRow < 0)
        Bench::fail(QStringLiteral("the list is empty after MOSTRA"));
    const QModelIndex last = list->model()->index(lastRow, 0);
    list->scrollTo(last);
    QCoreApplication::processEvents();
    const QPoint onLastLine = list->visualRect(last).center();
    QLineEdit *intest1 = WindowControls::box(&window, Field::INTEST1);
    // The first click selects the line, each later one picks the line already selected again.
    // The box emptied before each makes the pick visible (and asks to drop it: yes).
    const auto clickLastLine = [&] {
        const double started = Bench::nowMs();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onLastLine);
        return Bench::nowMs() - started;
    };
    clickLastLine();
    const QString expected = intest1->text();
    const auto pick = [&] {
        intest1->clear();
        const double took = clickLastLine();
        if (intest1->text().isEmpty() || (!expected.isEmpty() && intest1->text() != expected))
            Bench::fail(QStringLiteral("picking the last line did not load its record"));
        return took;
    };
    pick();
    const auto m = Bench::interleavedMedians(
        rounds, {pick, [&] { return catMs(folder); }, [&] { return readFloorMs(folder); }});
    Bench::printFigure("pick", m[0], m[1], "ms");
    Bench::printFloor("pick", m[2]);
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

    double salva(WindowHarness &harness)
    {
        WindowControls::setBoxes(&harness.window(), typicalPair());
        const double started = Bench::nowMs();
        harness.click("SalvaBtn");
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
        const bool written = fd >= 0
            && ::write(fd, m_record.constData(), size_t(m_record.size())) == m_record.size();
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
    append.salva(harness);
    append.dd();
    const auto m = Bench::interleavedMedians(rounds,
                                             {[&] { return append.salva(harness); },
                                              [&] { return append.dd(); },
                                              [&] { return append.inProcess(); }});
    Bench::printFigure("salva", m[0], m[1], "ms");
    Bench::printNote(QStringLiteral("salva: dd's time includes starting a process; the same "
                                    "append with O_DSYNC inside this process takes %1 ms")
                         .arg(m[2], 0, 'f', 2));
}

// One fresh process per reading, so that each figure is that run's own.
void memoryChild(const std::string &folder)
{
    WindowHarness harness(folder);
    const ArchiveListView *list = WindowControls::list(&harness.window());
    PaintWatch painted(list->viewport());
    harness.click("MostraBtn");
    painted.waitForPaint();
    std::printf("%ld %ld %d\n", Bench::selfStatusKb("RssAnon"), Bench::selfStatusKb("VmHWM"),
                list->model()->rowCount());
}

// Qt's part of the memory of a list of that many rows: a list view with uniform item sizes over
// plain rows, its anonymous memory after it has painted them less before.
void memoryFloorChild(int rows)
{
    PlainList list;
    const long before = Bench::selfStatusKb("RssAnon");
    list.fill(rows);
    std::printf("%ld\n", Bench::selfStatusKb("RssAnon") - before);
}

struct MemoryReading
{
    double anonMb = 0;
    double hwmMb = 0;
    int rows = 0;
};

MemoryReading readMemory(const std::string &folder)
{
    const Bench::Finished done = Bench::run(
        {QCoreApplication::applicationFilePath().toStdString(), "memory-child", folder}, folder);
    long anon = -1;
    long hwm = -1;
    int rows = -1;
    if (std::sscanf(done.output.constData(), "%ld %ld %d", &anon, &hwm, &rows) != 3 || anon < 0)
        Bench::fail(
            QStringLiteral("the memory reading in %1 failed").arg(QString::fromStdString(folder)));
    return {anon / 1024.0, hwm / 1024.0, rows};
}

double qtListMemoryMb(const std::string &folder, int rows)
{
    const Bench::Finished done = Bench::run({QCoreApplication::applicationFilePath().toStdString(),
                                             "memory-floor-child", folder, std::to_string(rows)},
                                            folder);
    long kb = -1;
    if (std::sscanf(done.output.constData(), "%ld", &kb) != 1)
        Bench::fail(QStringLiteral("the memory reading of Qt's list view failed"));
    return kb / 1024.0;
}

void measureMemory(const std::string &emptyFolder, const std::string &fullFolder, int rounds)
{
    std::vector<double> anon;
    std::vector<double> hwm;
    std::vector<double> qtList;
    int rows = 0;
    for (int round = 0; round < rounds; ++round) {
        const MemoryReading empty = readMemory(emptyFolder);
        const MemoryReading full = readMemory(fullFolder);
        anon.push_back(full.anonMb - empty.anonMb);
        hwm.push_back(full.hwmMb - empty.hwmMb);
        rows = full.rows;
        qtList.push_back(qtListMemoryMb(emptyFolder, rows));
    }
    const double indicesMb = rows * double(sizeof(quint32)) / (1024 * 1024);
    Bench::printFigure("memory_mostra", Bench::median(anon), "MB");
    Bench::printFloor("memory_mostra", Bench::median(qtList) + indicesMb);
    Bench::printNote(QStringLiteral("memory_mostra: %1 lines; Qt's list view keeps %2 MB for "
                                    "that many rows, their record indices %3 MB; the peak "
                                    "(VmHWM) grows by %4 MB")
                         .arg(rows)
                         .arg(Bench::median(qtList), 0, 'f', 1)
                         .arg(indicesMb, 0, 'f', 1)
                         .arg(Bench::median(hwm), 0, 'f', 1));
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
    else if (mode == QLatin1String("memory-floor-child") && args.size() > 3)
        memoryFloorChild(args[3].toInt());
    else
        Bench::fail(QStringLiteral("unknown mode %1").arg(mode));
    return 0;
}

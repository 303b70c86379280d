// The search box at FOLDER's archive, on the real window offscreen, against the plainest search
// over the same file: the bytes of each record folded to lower case (ASCII) and searched.
//   bench_search FOLDER [ROUNDS]
// Figures, each until the list is filled with the result: a key that starts the pass over again
// (Backspace), a key typed at the end of the text; ten keys typed 120 ms apart, from the last
// key; and the longest the window left a 1 ms timer waiting while the ten keys came. (Needs a
// platform: QT_QPA_PLATFORM=offscreen will do.)

#include "BenchSupport.h"
#include "RecordReads.h"
#include "WindowHarness.h"

#include "app/window/ArchiveListModel.h"
#include "app/window/MainU.h"
#include "archive/AddressArchive.h"
#include "archive/AddressRecord.h"
#include "archive/ListSearch.h"
#include "tests/WindowControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

const QString kName = QStringLiteral("pellegrini");

// The plain search: the file in reads of 4096 records, each record's bytes folded to ASCII lower
// case and searched for the text; the indices of the records that hold it, deleted or not.
double foldedByteSearchMs(const std::string &path, const QByteArray &text, std::size_t *found)
{
    const double started = Bench::nowMs();
    std::vector<quint32> hits;
    char folded[AddressRecord::kSize];
    quint32 index = 0;
    Bench::forEachRecordRead(path, [&](const char *record) {
        for (int b = 0; b < AddressRecord::kSize; ++b) {
            const char c = record[b];
            folded[b] = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
        }
        if (::memmem(folded, sizeof folded, text.constData(), std::size_t(text.size())))
            hits.push_back(index);
        ++index;
    });
    *found = hits.size();
    return Bench::nowMs() - started;
}

// Watches the list from before a key: the time it was last filled with the rows wanted. (Two texts
// may find the same lines: the fill, not the rows alone, says the list shows the result.)
class FillWatch
{
public:
    FillWatch(const TMainFM &window, const RecordIndices &wanted)
        : m_model(WindowControls::listModel(&window))
    {
        m_watch = QObject::connect(m_model, &QAbstractItemModel::modelReset, [this, &wanted] {
            if (m_model->rows() == wanted)
                m_filledMs = Bench::nowMs();
        });
    }
    ~FillWatch() { QObject::disconnect(m_watch); }

    // Runs the event loop until the list shows the rows, then lets it paint them; returns when
    // it was filled.
    double filledMs()
    {
        QElapsedTimer limit;
        limit.start();
        while (m_filledMs < 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (limit.elapsed() > 20000)
                Bench::fail(QStringLiteral("the list never showed the search's result"));
        }
        QCoreApplication::processEvents();
        return m_filledMs;
    }

private:
    const ArchiveListModel *m_model;
    QMetaObject::Connection m_watch;
    double m_filledMs = -1;
};

void typeKey(QLineEdit *box, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &release);
}

struct Typing
{
    double lastKeyToFinalMs = 0;
    double longestWaitMs = 0; // the longest a 1 ms timer was late while the keys came
};

// The ten letters of kName typed 120 ms apart into an empty search box.
Typing typeTenKeys(const TMainFM &window, const RecordIndices &wanted)
{
    QLineEdit *search = WindowControls::searchBox(&window);
    search->clear(); // the whole archive, as MOSTRA lists it, at once
    QCoreApplication::processEvents();
    Typing typing;
    QTimer probe;
    probe.setInterval(1);
    double lastTick = Bench::nowMs();
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double now = Bench::nowMs();
        typing.longestWaitMs = std::max(typing.longestWaitMs, now - lastTick);
        lastTick = now;
    });
    int typed = 0;
    double lastKeyMs = 0;
    QTimer keys;
    keys.setInterval(120);
    keys.setTimerType(Qt::PreciseTimer);
    std::unique_ptr<FillWatch> fill;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        const QChar letter = kName[typed];
        if (typed + 1 == kName.size())
            fill = std::make_unique<FillWatch>(window, wanted); // only a fill after the last key
        // Taken before the key: a small archive's list is filled while the key is handled.
        lastKeyMs = Bench::nowMs();
        typeKey(search, Qt::Key_A + (letter.unicode() - 'a'), QString(letter));
        if (++typed == kName.size())
            keys.stop();
    });
    lastTick = Bench::nowMs();
    probe.start();
    keys.start();
    while (keys.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    typing.lastKeyToFinalMs = fill->filledMs() - lastKeyMs;
    probe.stop();
    if (search->text() != kName)
        Bench::fail(QStringLiteral("the search box holds \"%1\"").arg(search->text()));
    return typing;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const Bench::FolderRun args = Bench::folderRun(argc, argv, "bench_search", 11);
    const std::string &folder = args.folder;
    const int rounds = args.rounds;
    const std::string path = folder + "/indir.salvi";

    WindowHarness harness(folder);
    const TMainFM &window = harness.window();
    QLineEdit *search = WindowControls::searchBox(&window);
    const QString shorter = kName.chopped(1);
    // The lines each text should show, read from the archive file itself.
    AddressArchive archive(QString::fromStdString(path));
    archive.openForReading();
    const RecordIndices wantedShorter = liveRecordsContaining(archive, shorter);
    const RecordIndices wantedName = liveRecordsContaining(archive, kName);
    if (wantedName.empty())
        Bench::fail(QStringLiteral("no record holds %1").arg(kName));

    // The search box holds text, and the list its lines.
    const auto showText = [&](const QString &text, const RecordIndices &wanted) {
        if (search->text() == text)
            return;
        FillWatch filled(window, wanted);
        search->setText(text);
        filled.filledMs();
    };
    // From the whole name, Backspace: a text that holds less, so every record is looked at.
    const auto backspace = [&] {
        showText(kName, wantedName);
        FillWatch shortened(window, wantedShorter);
        const double started = Bench::nowMs();
        typeKey(search, Qt::Key_Backspace, QString());
        return shortened.filledMs() - started;
    };
    // Its last letter typed again: only the lines found before are looked at.
    const auto lastLetter = [&] {
        showText(shorter, wantedShorter);
        FillWatch named(window, wantedName);
        const double started = Bench::nowMs();
        typeKey(search, Qt::Key_I, QStringLiteral("i"));
        return named.filledMs() - started;
    };
    std::size_t plainHits = 0;
    const QByteArray plainText = shorter.toLatin1();
    const auto plain = [&] { return foldedByteSearchMs(path, plainText, &plainHits); };
    backspace();
    lastLetter();
    plain();
    const auto m = Bench::interleavedMedians(rounds, {backspace, lastLetter, plain});
    Bench::printFigure("search_pass", m[0], m[2], "ms");
    Bench::printFigure("search_extend", m[1], m[2], "ms");

    std::vector<double> lastKey;
    std::vector<double> waits;
    for (int round = 0; round < std::max(3, rounds / 2); ++round) {
        const Typing typing = typeTenKeys(window, wantedName);
        lastKey.push_back(typing.lastKeyToFinalMs);
        waits.push_back(typing.longestWaitMs);
    }
    Bench::printFigure("search_typing", Bench::median(lastKey), "ms");
    Bench::printFigure("search_answer", Bench::median(waits), "ms");
    Bench::printNote(QStringLiteral("search: \"%1\" shows %2 lines, \"%3\" %4 (the plain search, "
                                    "deleted records and all fields: %5)")
                         .arg(shorter)
                         .arg(wantedShorter.size())
                         .arg(kName)
                         .arg(wantedName.size())
                         .arg(plainHits));
    return 0;
}

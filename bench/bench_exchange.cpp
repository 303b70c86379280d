// Moving addresses in and out, and the search box, against plain tools on the same data.
//   bench_exchange import FOLDER PLINARO [ROUNDS]   plinaro --import of 100,000 CSV rows into an
//                                                   empty archive  vs  /usr/bin/python3's csv
//                                                   reader with the file's separator; the peak
//                                                   memory of imports of 100,000 and 1,000,000
//                                                   rows above that of an import of no row
//   bench_exchange export FOLDER PLINARO [ROUNDS]   plinaro --export of FOLDER's archive to
//                                                   vCard  vs  to CSV
//   bench_exchange search FOLDER [ROUNDS]           one keystroke in Cerca at FOLDER's archive,
//                                                   until painted  vs  LC_ALL=C grep -ciF
//   bench_exchange envelopes FOLDER [ROUNDS]        1,000 envelopes as one PDF  vs  one envelope
// (search and envelopes need a platform: QT_QPA_PLATFORM=offscreen will do)

#include "BenchSupport.h"
#include "TypicalPair.h"
#include "WindowHarness.h"

#include "app/window/ArchiveListModel.h"
#include "app/window/MainU.h"
#include "archive/AddressArchive.h"
#include "archive/ListSearch.h"
#include "common/AlignmentSettings.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/QREPU/QREPU.h"
#include "exchange/AddressExport.h"
#include "tests/WindowControls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

constexpr int kImportRows = 100000;
constexpr int kEnvelopes = 1000;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Bench::fail(QStringLiteral("cannot write %1").arg(path));
}

// Different pairs, as the program's own export writes them (UTF-8, about 150 bytes a row).
QByteArray importFile(int rows = kImportRows)
{
    QByteArray csv = "\xEF\xBB\xBF" + AddressExport::csvHeader();
    for (int i = 0; i < rows; ++i) {
        AddressFields fields = typicalPair();
        fields[Field::INTEST1] += QStringLiteral(" %1").arg(i);
        if (i % 3 == 0)
            fields[Field::INTEST2].clear();
        csv += AddressExport::csvLine(fields);
    }
    return csv;
}

// The peak resident set of plinaro --import of csv into an empty archive in target, as GNU time
// reads it from the child it forks itself. A child this benchmark starts would report this
// process's own peak whenever that is the larger: posix_spawn runs the child in this process's
// memory until it execs, and the kernel keeps the larger of the two peaks (this process holds the
// file of a million rows it wrote, about 150 MB).
long importPeakKb(const std::string &plinaro, const QString &csv, const QString &target)
{
    QFile::remove(QDir(target).filePath(QStringLiteral("indir.salvi")));
    const QString report = QDir(target).filePath(QStringLiteral("picco.txt"));
    const Bench::Finished run
        = Bench::run({"/usr/bin/time", "-f", "%M", "-o", report.toStdString(), plinaro, "--import",
                      csv.toStdString(), target.toStdString()},
                     target.toStdString(), {}, "/dev/null");
    QFile file(report);
    const QByteArray kb = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    file.remove();
    bool read = false;
    const long peakKb = kb.toLong(&read);
    if (run.exitStatus != 0 || !read)
        Bench::fail(QStringLiteral("plinaro --import of %1 failed").arg(csv));
    return peakKb;
}

void measureImport(const QString &folder, const std::string &plinaro, int rounds)
{
    const QDir dir(folder);
    const QString csv = dir.absoluteFilePath(QStringLiteral("righe.csv"));
    writeFile(csv, importFile());
    const QString target = dir.absoluteFilePath(QStringLiteral("importa"));
    dir.mkpath(QStringLiteral("importa"));
    const std::string csvName = csv.toStdString();
    const auto import = [&] {
        QFile::remove(QDir(target).filePath(QStringLiteral("indir.salvi")));
        const Bench::Finished run = Bench::run({plinaro, "--import", csvName, target.toStdString()},
                                               folder.toStdString(), {}, "/dev/null");
        if (run.exitStatus != 0)
            Bench::fail(QStringLiteral("plinaro --import failed"));
        if (QFileInfo(QDir(target).filePath(QStringLiteral("indir.salvi"))).size()
            != qint64(kImportRows) * AddressRecord::kSize)
            Bench::fail(QStringLiteral("the import did not store every row"));
        return run.wallMs;
    };
    const auto python = [&] {
        return Bench::run({"/usr/bin/python3", "-c",
                           "import csv,sys; sum(1 for _ in csv.reader(open(sys.argv[1], "
                           "encoding='utf-8-sig'), delimiter=';'))",
                           csvName},
                          folder.toStdString(), {}, "/dev/null")
            .wallMs;
    };
    // The floor: the program's start and an import of no row, which every import pays.
    const QString none = dir.absoluteFilePath(QStringLiteral("nessuna.csv"));
    writeFile(none, "\xEF\xBB\xBF" + AddressExport::csvHeader());
    const auto importNothing = [&] {
        QFile::remove(QDir(target).filePath(QStringLiteral("indir.salvi")));
        return Bench::run({plinaro, "--import", none.toStdString(), target.toStdString()},
                          folder.toStdString(), {}, "/dev/null");
    };
    import();
    python();
    const auto m = Bench::interleavedMedians(
        rounds, {import, python, [&] { return importNothing().wallMs; }});
    Bench::printFigure("import_csv", m[0], m[1], "ms");
    Bench::printFloor("import_csv", m[2]);

    // Peak memory above the import of no row: the rows must not stay in memory.
    const long idleKb = importPeakKb(plinaro, none, target);
    for (const int rows : {kImportRows, 10 * kImportRows}) {
        const QString big = dir.absoluteFilePath(QStringLiteral("righe-%1.csv").arg(rows));
        writeFile(big, importFile(rows));
        const long peakKb = importPeakKb(plinaro, big, target);
        QFile::remove(big);
        Bench::printFigure(rows == kImportRows ? "import_memory_100k" : "import_memory_1m",
                           double(peakKb - idleKb) / 1024, "MB");
    }
    QFile::remove(QDir(target).filePath(QStringLiteral("indir.salvi")));
}

// The vCard export of FOLDER's archive against the CSV export of the same: both write every live
// record; the vCard's lines are escaped and folded.
void measureExport(const QString &folder, const std::string &plinaro, int rounds)
{
    const QDir dir(folder);
    const auto exportTo = [&](const char *name) {
        const std::string path = dir.absoluteFilePath(QString::fromLatin1(name)).toStdString();
        return [path, &plinaro, &folder] {
            return Bench::run({plinaro, "--export", path, folder.toStdString()},
                              folder.toStdString(), {}, "/dev/null")
                .wallMs;
        };
    };
    const auto vcard = exportTo("uscita.vcf");
    const auto csv = exportTo("uscita.csv");
    vcard();
    csv();
    const auto m = Bench::interleavedMedians(rounds, {vcard, csv});
    Bench::printFigure("export_vcard", m[0], m[1], "ms");
    QFile::remove(dir.filePath(QStringLiteral("uscita.vcf")));
    QFile::remove(dir.filePath(QStringLiteral("uscita.csv")));
}

// Watches the list from before a key until it has been filled with the lines wanted and then
// painted: the search runs in parts after the key, so the key's return says nothing.
class FilledAndPainted : public QObject
{
public:
    FilledAndPainted(const ArchiveListModel *model, QWidget *viewport, const RecordIndices &wanted)
        : m_viewport(viewport)
    {
        m_watch = connect(model, &QAbstractItemModel::modelReset, this, [this, model, &wanted] {
            m_filled = m_filled || model->rows() == wanted;
        });
        viewport->installEventFilter(this);
    }
    ~FilledAndPainted() override { m_viewport->removeEventFilter(this); }

    void wait()
    {
        const double started = Bench::nowMs();
        while (!m_painted) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (Bench::nowMs() - started > 20000)
                Bench::fail(QStringLiteral("the list never showed the search's lines"));
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_filled && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget *m_viewport;
    QMetaObject::Connection m_watch;
    bool m_filled = false;
    bool m_painted = false;
};

// The last key of a name that about one record in ten carries, set into Cerca: from the key until
// the list is filtered and painted.
void measureSearch(const std::string &folder, int rounds)
{
    const QString typed = QStringLiteral("pellegrini");
    WindowHarness harness(folder);
    const TMainFM &window = harness.window();
    QLineEdit *search = WindowControls::searchBox(&window);
    const ArchiveListModel *model = WindowControls::listModel(&window);
    QWidget *viewport = WindowControls::list(&window)->viewport();
    // The lines each text should show, read from the archive file itself.
    AddressArchive archive(QString::fromStdString(folder + "/indir.salvi"));
    archive.openForReading();
    const RecordIndices wantedShorter = liveRecordsContaining(archive, typed.chopped(1));
    const RecordIndices wanted = liveRecordsContaining(archive, typed);
    if (wanted.empty())
        Bench::fail(QStringLiteral("no record holds %1").arg(typed));
    const auto keystroke = [&] {
        {
            FilledAndPainted shorter(model, viewport, wantedShorter);
            search->setText(typed.chopped(1));
            shorter.wait();
        }
        FilledAndPainted shown(model, viewport, wanted);
        const double started = Bench::nowMs();
        search->setText(typed);
        shown.wait();
        return Bench::nowMs() - started;
    };
    const auto grep = [&] {
        // Its output is taken: grep stops at the first match when it writes to /dev/null.
        return Bench::run({"grep", "-ciF", typed.toStdString(), "indir.salvi"}, folder,
                          {"LC_ALL=C"})
            .wallMs;
    };
    keystroke();
    grep();
    const auto m = Bench::interleavedMedians(rounds, {keystroke, grep});
    Bench::printFigure("search_keystroke", m[0], m[1], "ms");
    Bench::printNote(
        QStringLiteral("search: \"%1\" shows %2 lines").arg(typed).arg(model->rowCount()));
}

void measureEnvelopes(const QString &folder, int rounds)
{
    TQRFM form;
    AlignmentSettings offsets;
    offsets.values
        = {QStringLiteral("120"), QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("0")};
    std::vector<EnvelopeLayout> pages;
    for (int i = 0; i < kEnvelopes; ++i) {
        AddressFields fields = typicalPair();
        fields[Field::INTEST1] += QStringLiteral(" %1").arg(i);
        FillEnvelopeCaptions(form, fields);
        PositionEnvelopeLabels(form, offsets);
        pages.push_back(form.QREP());
    }
    const QString path = QDir(folder).filePath(QStringLiteral("buste.pdf"));
    const auto write = [&](const std::vector<EnvelopeLayout> &job) {
        const double started = Bench::nowMs();
        writeFile(path, EnvelopePrinter::pdfDocument(job));
        return Bench::nowMs() - started;
    };
    const std::vector<EnvelopeLayout> one = {pages.front()};
    write(one); // the fonts are loaded once
    const auto m = Bench::interleavedMedians(
        rounds, {[&] { return write(pages); }, [&] { return write(one); }});
    Bench::printFigure("envelopes_1000", m[0], m[1], "ms");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr,
                     "usage: bench_exchange import|export FOLDER PLINARO [ROUNDS]\n"
                     "       bench_exchange search|envelopes FOLDER [ROUNDS]\n");
        return 2;
    }
    const QString mode = args[1];
    const QString folder = args[2];
    const bool withProgram = mode == QLatin1String("import") || mode == QLatin1String("export");
    const int last = withProgram ? 4 : 3;
    const int rounds = args.size() > last ? std::max(5, args[last].toInt()) : 11;
    if (mode == QLatin1String("import") && args.size() > 3)
        measureImport(folder, args[3].toStdString(), rounds);
    else if (mode == QLatin1String("export") && args.size() > 3)
        measureExport(folder, args[3].toStdString(), rounds);
    else if (mode == QLatin1String("search"))
        measureSearch(folder.toStdString(), rounds);
    else if (mode == QLatin1String("envelopes"))
        measureEnvelopes(folder, rounds);
    else
        Bench::fail(QStringLiteral("unknown mode %1").arg(mode));
    return 0;
}

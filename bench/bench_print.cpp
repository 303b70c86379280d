// Printing with a real print service: the default queue of the private scheduler that
// tools/bench.sh starts (tools/test-printer.sh), on the real main window, offscreen.
//   bench_print FOLDER [ROUNDS]
// Prints two figures: ANTEPRIMA until its page is painted, with the printer's border asked of
// the service, against a dialog with the preview's controls and no page; and STAMPA from the
// click until the scheduler holds the job, against lp sending a one-line PDF until the scheduler
// holds that. Beside each, its floor: the dialog plus one look-up of the printer on the service
// (what opening the preview stands on), and the one-line PDF sent as a job from this process (the
// service's own part of any print).
// FOLDER is an empty working folder.

#include "BenchSupport.h"
#include "PreviewTiming.h"
#include "WindowHarness.h"

#include "app/window/MainU.h"
#include "common/WholeFile.h"
#include "envelope/CupsQueue.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/QREPU/QREPU.h"
#include "tests/WindowControls.h"

#include <QApplication>
#include <QDir>

#include <cups/cups.h>

namespace {

// One look-up of the default printer on the service, as every print and preview makes.
double lookUpMs()
{
    const double started = Bench::nowMs();
    const CupsQueue queue;
    return Bench::nowMs() - started;
}

// The highest job number the scheduler holds, finished jobs included.
int lastJob()
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return last;
}

void waitForJob(int before)
{
    const double started = Bench::nowMs();
    while (lastJob() <= before) {
        if (Bench::nowMs() - started > 10000)
            Bench::fail(QStringLiteral("the scheduler never got the job"));
    }
}

double stampaMs(WindowHarness &harness)
{
    const int before = lastJob();
    const double started = Bench::nowMs();
    harness.click("StampaBtn");
    waitForJob(before);
    return Bench::nowMs() - started;
}

double lpMs(const std::string &pdf, const std::string &folder)
{
    const int before = lastJob();
    const double started = Bench::nowMs();
    const Bench::Finished done = Bench::run({"lp", "-s", pdf}, folder);
    if (done.exitStatus != 0)
        Bench::fail(QStringLiteral("lp failed"));
    waitForJob(before);
    return Bench::nowMs() - started;
}

// The service's own part of a print: the one-line PDF sent as a job from this process, with no
// program to start and no page to draw.
double submitMs(const QByteArray &pdf)
{
    const int before = lastJob();
    const double started = Bench::nowMs();
    EnvelopePrinter::printPdfOnPrinter(QString(), pdf, EnvelopePrinter::jobOptions({}, 1),
                                       CupsQueue::kEnvelopeJobName);
    waitForJob(before);
    return Bench::nowMs() - started;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const Bench::FolderRun args = Bench::folderRun(argc, argv, "bench_print", 11);
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        Bench::fail(QStringLiteral("CUPS_SERVER is not set: tools/bench.sh starts a scheduler"));
    WindowHarness harness(args.folder);
    const TMainFM &window = harness.window();
    PreviewTiming::fillTypicalEnvelope(window);
    harness.click("Salvaallbtn"); // STAMPA prints with the offsets saved

    // A one-line PDF, as a user would send with lp.
    EnvelopeLayout line;
    line.band.labels.push_back(
        {Label::QRINTEST1, QFont(QStringLiteral("Arial"), 12), 0, 0, QStringLiteral("Busta")});
    const std::string pdf
        = QDir(QString::fromStdString(args.folder)).filePath("line.pdf").toStdString();
    const QByteArray linePdf = EnvelopePrinter::pdfDocument({line});
    writeWholeFile(QString::fromStdString(pdf), linePdf);

    // Once each, untimed: fonts, the style's pictures, and what the printer has, which the
    // program asks once a run.
    PreviewTiming::openPreviewMs(window);
    PreviewTiming::controlsDialogMs();
    lookUpMs();
    const std::vector<double> opening = Bench::interleavedMedians(
        args.rounds,
        {[&window] { return PreviewTiming::openPreviewMs(window); },
         [] { return PreviewTiming::controlsDialogMs(); }, [] { return lookUpMs(); }});
    Bench::printFigure("preview_queue", opening[0], opening[1], "ms");
    Bench::printFloor("preview_queue", opening[1] + opening[2]);

    stampaMs(harness);
    lpMs(pdf, args.folder);
    submitMs(linePdf);
    const std::vector<double> printing = Bench::interleavedMedians(
        args.rounds,
        {[&harness] { return stampaMs(harness); }, [&] { return lpMs(pdf, args.folder); },
         [&linePdf] { return submitMs(linePdf); }});
    Bench::printFigure("stampa_job", printing[0], printing[1], "ms");
    Bench::printFloor("stampa_job", printing[2]);
    return 0;
}

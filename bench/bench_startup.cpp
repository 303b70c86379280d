// Start-up time and memory of the program, against the bare Qt window.
//   bench_startup [--x11] STARTUP_WINDOW PLINARO BARE_WINDOW EMPTY_FOLDER FULL_FOLDER [ROUNDS]
// --x11: the programs run on the X display of the environment (QT_QPA_PLATFORM=xcb, DISPLAY),
// and the rows are named startup_empty_x11 and memory_empty_x11; what the large archive adds,
// which the display does not change, is a row of the offscreen run alone (a note here).
// EMPTY_FOLDER holds no archive (or an empty one), FULL_FOLDER the large one; each program runs
// with its working folder there. Each start-up is timed from the spawn to the process's exit:
// STARTUP_WINDOW builds the program's window from its library and leaves right after the paint
// that follows the first activation, the bare window after its first paint. The memory is the
// program's own, PLINARO, 3 s after it started.

#include "BenchSupport.h"

#include <QString>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kSettleSeconds = 3;

struct Options
{
    std::string startupWindow;
    std::string program;
    std::string bare;
    std::string emptyFolder;
    std::string fullFolder;
    int rounds = 11;
    bool x11 = false;

    // The key of a row, with the display's suffix in the X run.
    std::string key(const char *row) const { return std::string(row) + (x11 ? "_x11" : ""); }
};

// One start-up; checks that the process really reached its first paint. Its CPU time
// (user + system) goes to cpuMs: steadier than wall time on a busy machine.
double startupMs(const std::vector<std::string> &argv, const std::string &folder,
                 const std::vector<std::string> &env, std::vector<double> &cpuMs)
{
    const Bench::Finished done = Bench::run(argv, folder, env);
    if (!done.output.contains("startup-ms "))
        Bench::fail(
            QStringLiteral("%1 printed no startup-ms line").arg(QString::fromStdString(argv[0])));
    cpuMs.push_back(done.cpuMs);
    return done.wallMs;
}

// cat of the large archive, warm: the baseline of what the archive adds to the start-up.
double catCpuMs(const std::string &fullFolder, std::vector<double> &cpuMs)
{
    const Bench::Finished done = Bench::run({"cat", "indir.salvi"}, fullFolder, {}, "/dev/null");
    cpuMs.push_back(done.cpuMs);
    return done.wallMs;
}

void measureStartup(const Options &o)
{
    const std::vector<std::string> controls = {o.bare, "--controls"};
    std::vector<double> cpu[5];
    const std::vector<std::function<double()>> steps
        = {[&] { return startupMs({o.bare}, o.emptyFolder, {}, cpu[0]); },
           [&] { return startupMs({o.startupWindow}, o.emptyFolder, {}, cpu[1]); },
           [&] { return startupMs({o.startupWindow}, o.fullFolder, {}, cpu[2]); },
           [&] { return startupMs(controls, o.emptyFolder, {}, cpu[3]); },
           [&] { return catCpuMs(o.fullFolder, cpu[4]); }};
    // One unmeasured run of each warms the page cache and the font cache.
    for (const auto &step : steps)
        step();
    for (auto &c : cpu)
        c.clear();
    const std::vector<double> m = Bench::interleavedMedians(o.rounds, steps);
    Bench::printFigure(o.key("startup_empty").c_str(), m[1], m[3], "ms");
    // Below the controls' baseline: the window with nothing in it, on the same platform.
    Bench::printFloor(o.key("startup_empty").c_str(), m[0]);
    const double bare = Bench::median(cpu[0]);
    const double empty = Bench::median(cpu[1]);
    const double full = Bench::median(cpu[2]);
    const double cat = Bench::median(cpu[4]);
    const QString where = o.x11 ? QStringLiteral(" (on X)") : QString();
    if (!o.x11)
        Bench::printFigure("startup_full", full - empty, cat, "ms");
    Bench::printNote(QStringLiteral("start-up%1: the bare window takes %2 ms, with one control "
                                    "of each kind the window uses %3 ms (%4 of the bare window)")
                         .arg(where)
                         .arg(m[0], 0, 'f', 1)
                         .arg(m[3], 0, 'f', 1)
                         .arg(m[3] / m[0], 0, 'f', 2));
    Bench::printNote(QStringLiteral("start-up CPU time%1: bare window %2 ms, empty archive %3 "
                                    "ms, 1M archive %4 ms; cat of the 1M archive %5 ms")
                         .arg(where)
                         .arg(bare, 0, 'f', 1)
                         .arg(empty, 0, 'f', 1)
                         .arg(full, 0, 'f', 1)
                         .arg(cat, 0, 'f', 1));
}

void stop(const Bench::Child &child)
{
    ::kill(child.pid, SIGTERM);
    Bench::wait(child, Bench::nowMs());
}

// Resident memory of the program and of the bare window, each 3 s after it has shown its window;
// both run side by side so that they see the same machine.
void measureMemory(const Options &o, double startupMs)
{
    std::vector<double> ours;
    std::vector<double> bare;
    const auto settle = std::chrono::milliseconds(int(kSettleSeconds * 1000 + startupMs));
    for (int round = 0; round < std::max(5, o.rounds / 2); ++round) {
        const Bench::Child program = Bench::spawn({o.program}, o.emptyFolder, {}, "/dev/null");
        const Bench::Child window = Bench::spawn(
            {o.bare, "--stay", std::to_string(kSettleSeconds * 4)}, o.emptyFolder, {}, "/dev/null");
        std::this_thread::sleep_for(settle);
        const long programKb = Bench::statusKb(program.pid, "VmRSS");
        const long windowKb = Bench::statusKb(window.pid, "VmRSS");
        stop(program);
        stop(window);
        if (programKb < 0 || windowKb < 0)
            Bench::fail(QStringLiteral("a process ended before its memory was read"));
        ours.push_back(programKb / 1024.0);
        bare.push_back(windowKb / 1024.0);
    }
    Bench::printFigure(o.key("memory_empty").c_str(), Bench::median(ours), Bench::median(bare),
                       "MB");
}

} // namespace

int main(int argc, char *argv[])
{
    const bool x11 = argc > 1 && std::string(argv[1]) == "--x11";
    if (x11) {
        --argc;
        ++argv;
    }
    if (argc < 6 || argc > 7) {
        std::fprintf(stderr,
                     "usage: bench_startup [--x11] STARTUP_WINDOW PLINARO BARE_WINDOW EMPTY_FOLDER "
                     "FULL_FOLDER [ROUNDS]\n");
        return 2;
    }
    Options o {argv[1], argv[2], argv[3], argv[4], argv[5]};
    o.x11 = x11;
    if (x11
        && (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb")
            || qEnvironmentVariableIsEmpty("DISPLAY")))
        Bench::fail(QStringLiteral("--x11 needs QT_QPA_PLATFORM=xcb and a DISPLAY"));
    if (argc == 7)
        o.rounds = std::max(5, std::atoi(argv[6]));
    measureStartup(o);
    measureMemory(o, 500);
    return 0;
}

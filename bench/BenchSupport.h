#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

// Small pieces every benchmark program shares: timing, child processes, /proc figures and the
// one output format tools/bench.sh reads.
namespace Bench {

double nowMs();
double median(std::vector<double> values);

// Runs each step once per round, the steps taking turns, so that a slow spell of this shared
// machine hits all of them alike; each round starts one step further on, so that no step always
// follows the same one and inherits whatever it leaves behind. Returns each step's median time in
// milliseconds, in the order of the steps.
std::vector<double> interleavedMedians(int rounds,
                                       const std::vector<std::function<double()>> &steps);

struct Child
{
    pid_t pid = -1;
    int stdoutPipe = -1; // read end, or -1 when stdout went to /dev/null
};

struct Finished
{
    double wallMs = 0; // from just before the spawn to the child's exit
    double cpuMs = 0; // the child's user + system time
    int exitStatus = -1; // the exit code, or -1 when it did not exit normally
    QByteArray output; // what it wrote to stdout, when captured
};

// Starts argv[0] (looked up in PATH when it has no slash) in folder, with extraEnv
// ("NAME=value") added to this process's environment and stdin from /dev/null.
// stdoutPath, when not empty, receives the child's stdout; otherwise it is captured.
Child spawn(const std::vector<std::string> &argv, const std::string &folder,
            const std::vector<std::string> &extraEnv = {}, const std::string &stdoutPath = {});
Finished wait(const Child &child, double startedMs);
Finished run(const std::vector<std::string> &argv, const std::string &folder,
             const std::vector<std::string> &extraEnv = {}, const std::string &stdoutPath = {});

// A field of /proc/PID/status in kilobytes ("VmRSS", "VmHWM", "RssFile"...); -1 when missing.
long statusKb(pid_t pid, const char *field);
long selfStatusKb(const char *field);

// One line for tools/bench.sh: key, our figure, the baseline's (or "-"), the unit.
void printFigure(const char *key, double ours, double baseline, const char *unit);
void printFigure(const char *key, double ours, const char *unit);
// What the figure of key stands on and cannot go below, a part of Qt or the kernel, in the
// figure's own unit: the table prints it beside the figure.
void printFloor(const char *key, double floor);
// A line the table script passes through as a note below the table.
void printNote(const QString &text);

[[noreturn]] void fail(const QString &what);

// Ends the run when the file at path holds less than a page's worth of PDF: the step that was
// to write it has measured nothing.
void checkWritten(const QString &path);

// The command line of a benchmark run as "NAME FOLDER [ROUNDS]": the working folder and the
// rounds, never fewer than 5, defaultRounds when not given. A line without a folder, or with
// more than these, prints the usage and exits with 2.
struct FolderRun
{
    std::string folder;
    int rounds = 0;
};
FolderRun folderRun(int argc, char *argv[], const char *name, int defaultRounds);

} // namespace Bench

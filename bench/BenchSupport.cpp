#include "BenchSupport.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace Bench {

double nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<double> interleavedMedians(int rounds,
                                       const std::vector<std::function<double()>> &steps)
{
    std::vector<std::vector<double>> times(steps.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < steps.size(); ++turn) {
            const std::size_t i = (std::size_t(round) + turn) % steps.size();
            times[i].push_back(steps[i]());
        }
    }
    std::vector<double> medians;
    for (const auto &t : times)
        medians.push_back(median(t));
    return medians;
}

Child spawn(const std::vector<std::string> &argv, const std::string &folder,
            const std::vector<std::string> &extraEnv, const std::string &stdoutPath)
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    // The added variables come first: a name found twice takes its first value.
    std::vector<char *> env;
    for (const std::string &e : extraEnv)
        env.push_back(const_cast<char *>(e.c_str()));
    for (char **e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(nullptr);

    Child child;
    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdoutPath.empty()) {
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
            fail(QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        child.stdoutPipe = pipeFds[0];
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
    }
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const int error = argv[0].find('/') == std::string::npos
        ? posix_spawnp(&child.pid, args[0], &actions, nullptr, args.data(), env.data())
        : posix_spawn(&child.pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (pipeFds[1] >= 0)
        ::close(pipeFds[1]);
    if (error != 0)
        fail(QStringLiteral("cannot start %1: %2")
                 .arg(QString::fromStdString(argv[0]),
                      QString::fromLocal8Bit(std::strerror(error))));
    return child;
}

Finished wait(const Child &child, double startedMs)
{
    Finished done;
    if (child.stdoutPipe >= 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(child.stdoutPipe, buffer, sizeof buffer)) > 0
               || (n < 0 && errno == EINTR)) {
            if (n > 0)
                done.output.append(buffer, n);
        }
        ::close(child.stdoutPipe);
    }
    int status = 0;
    rusage usage {};
    while (wait4(child.pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    done.wallMs = nowMs() - startedMs;
    done.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    done.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return done;
}

Finished run(const std::vector<std::string> &argv, const std::string &folder,
             const std::vector<std::string> &extraEnv, const std::string &stdoutPath)
{
    const double started = nowMs();
    const Child child = spawn(argv, folder, extraEnv, stdoutPath);
    Finished done = wait(child, started);
    if (done.exitStatus != 0)
        fail(QStringLiteral("%1 ended with status %2")
                 .arg(QString::fromStdString(argv[0]))
                 .arg(done.exitStatus));
    return done;
}

long statusKb(pid_t pid, const char *field)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE *file = std::fopen(path.c_str(), "r");
    if (!file)
        return -1;
    long kb = -1;
    char line[256];
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kb = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return kb;
}

long selfStatusKb(const char *field)
{
    return statusKb(getpid(), field);
}

void printFigure(const char *key, double ours, double baseline, const char *unit)
{
    std::printf("figure\t%s\t%.3f\t%.3f\t%s\n", key, ours, baseline, unit);
    std::fflush(stdout);
}

void printFigure(const char *key, double ours, const char *unit)
{
    std::printf("figure\t%s\t%.3f\t-\t%s\n", key, ours, unit);
    std::fflush(stdout);
}

void printFloor(const char *key, double floor)
{
    std::printf("floor\t%s\t%.3f\n", key, floor);
    std::fflush(stdout);
}

void printNote(const QString &text)
{
    std::printf("note\t%s\n", qPrintable(text));
    std::fflush(stdout);
}

void fail(const QString &what)
{
    std::fprintf(stderr, "benchmark failed: %s\n", qPrintable(what));
    std::exit(1);
}

void checkWritten(const QString &path)
{
    if (QFileInfo(path).size() < 500)
        fail(QStringLiteral("%1 was not written").arg(path));
}

FolderRun folderRun(int argc, char *argv[], const char *name, int defaultRounds)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [ROUNDS]\n", name);
        std::exit(2);
    }
    return {argv[1], argc == 3 ? std::max(5, std::atoi(argv[2])) : defaultRounds};
}

} // namespace Bench

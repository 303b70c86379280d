#pragma once

// A writer killed at a moment nobody chose, as a power cut or the system's out-of-memory killer
// ends the program: for tests that what it leaves is the old file or the new one, never a mix.

#include <QRandomGenerator>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Starts work in a child process, handing it the writing end of a pipe; work writes a byte there
// after each whole pass and never returns. Once the first byte has come, the child goes on for a
// time up to maxDelayUs microseconds drawn from random, then is killed with SIGKILL. True when the
// first pass was done and the kill is what ended the child.
inline bool killedAtRandomMoment(const std::function<void(int)> &work, QRandomGenerator &random,
                                 unsigned maxDelayUs)
{
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        work(fds[1]);
        ::_exit(5); // work is not to return
    }
    ::close(fds[1]);
    char byte = 0;
    const bool passDone = ::read(fds[0], &byte, 1) == 1;
    ::usleep(random.bounded(maxDelayUs));
    ::kill(pid, SIGKILL);
    ::close(fds[0]);
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && passDone && WIFSIGNALED(status);
}

#pragma once

// A file-size limit and a small tmpfs, for tests of writes that meet no room: each lasts as long as
// the object.

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Lowers the file-size limit of this process for as long as it lives, as a full disk would.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {bytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// Runs body in a child process under a file-size limit of limitBytes, so that the limit stays in
// the child: a write past it fails as on a full disk (SIGXFSZ is ignored there). Gives what body
// returned, as an exit code (0 to 255; an exception out of body gives 255), or 256 and the
// signal's number when the child died of one.
inline int exitCodeUnderSizeLimit(rlim_t limitBytes, const std::function<int()> &body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int code = 255;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 256 + WTERMSIG(status);
}

// A 64 KB tmpfs mounted for one test, filled or made read-only once it holds what the test put
// there; unmounted when the test ends.
class SmallDisk
{
public:
    SmallDisk() : m_path(QFile::encodeName(m_dir.path()))
    {
        m_mounted = m_dir.isValid()
            && ::mount("tmpfs", m_path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // Fills the disk with one file, "fill", until it takes no byte more.
    bool fill() const
    {
        QFile file(path() + QStringLiteral("/fill"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        while (file.write(QByteArray(4096, 'x')) == 4096 && file.flush()) { }
        return true;
    }
    bool makeReadOnly() const
    {
        return ::mount("tmpfs", m_path.constData(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k")
            == 0;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    bool m_mounted = false;
};

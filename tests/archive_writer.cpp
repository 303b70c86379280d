// A second program on the archive in the working folder, for tests that kill it or run two.
//   archive_writer loop            saves WriterRecords::fieldsFor("K", index) forever and writes
//                                  each index to stdout once its save has returned
//   archive_writer append TAG N    writes "ready", waits for a line on stdin, then saves
//                                  fieldsFor(TAG, 0..N-1)
// Exit status: 0 done, 2 an archive error, 3 a save landed at an unexpected index, 4 bad usage.

#include "WriterRecords.h"
#include "archive/ArchiveCommands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// One write per line, so a reader never sees half a line however the process ends.
void report(const std::string &line)
{
    const std::string text = line + '\n';
    if (::write(STDOUT_FILENO, text.data(), text.size()) != ssize_t(text.size()))
        ::_exit(2);
}

int saveForever(ArchiveCommands &commands, AddressArchive &archive)
{
    for (;;) {
        const qint64 index = archive.count();
        if (commands.save(WriterRecords::fieldsFor(QStringLiteral("K"), index)) != index)
            return 3;
        report(std::to_string(index));
    }
}

int appendAfterGo(ArchiveCommands &commands, const QString &tag, qint64 records)
{
    report("ready");
    char go[16] = {};
    if (!std::fgets(go, sizeof go, stdin))
        return 4;
    for (qint64 seq = 0; seq < records; ++seq)
        commands.save(WriterRecords::fieldsFor(tag, seq));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    AddressArchive archive;
    ArchiveCommands commands(archive);
    try {
        archive.open();
        if (argc == 2 && std::strcmp(argv[1], "loop") == 0)
            return saveForever(commands, archive);
        if (argc == 4 && std::strcmp(argv[1], "append") == 0)
            return appendAfterGo(commands, QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]));
    } catch (const ArchiveError &e) {
        std::fprintf(stderr, "archive_writer: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "usage: archive_writer loop | append TAG N\n");
    return 4;
}

#include "LiveRecordsPrefetch.h"

#include "ArchiveCommands.h"

#include <ctime>
#include <system_error>
#include <utility>

namespace {

qint64 nowNs()
{
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

LiveRecordsPrefetch::LiveRecordsPrefetch(const QString &path) : m_file(path)
{
    try {
        m_file.openForReading();
        m_readVersion = m_file.version();
    } catch (const ArchiveError &) {
        m_file.close();
        return; // the window opens the file itself and says what is wrong with it
    }
    const bool holdsRecords = m_readVersion.size >= AddressRecord::kSize;
    // A time of writing ahead of the clock counts as recent too.
    const bool quiet = nowNs() - m_readVersion.modifiedNs >= kQuietNs;
    try {
        if (holdsRecords && quiet)
            m_reader = std::thread(&LiveRecordsPrefetch::read, this);
    } catch (const std::system_error &) {
        // No thread to be had: the first fill reads the file itself.
    }
    if (!m_reader.joinable())
        m_file.close();
}

LiveRecordsPrefetch::~LiveRecordsPrefetch()
{
    discard(); // nobody is left to take the records
}

void LiveRecordsPrefetch::read()
{
    try {
        m_live = ArchiveCommands(m_file).liveRecords(&m_stop);
    } catch (const std::exception &) {
        // A read that fails leaves nothing to hand over; the fill that follows reads the file
        // itself and reports what fails then.
        m_live.reset();
    }
}

void LiveRecordsPrefetch::wait()
{
    if (m_reader.joinable())
        m_reader.join();
    m_file.close();
}

void LiveRecordsPrefetch::discard()
{
    m_stop = true;
    wait();
    m_live.reset();
}

std::optional<LiveRecords> LiveRecordsPrefetch::take(const AddressArchive &archive)
{
    wait();
    std::optional<LiveRecords> live = std::exchange(m_live, std::nullopt);
    if (!live || !archive.isOpen())
        return std::nullopt;
    try {
        if (archive.version() != m_readVersion)
            return std::nullopt;
    } catch (const ArchiveError &) {
        return std::nullopt; // the fill that follows meets the same failure and reports it
    }
    return live;
}

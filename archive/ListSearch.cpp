#include "ListSearch.h"

#include <algorithm>

RecordIndices liveRecordsContaining(const AddressArchive &archive, const QString &text)
{
    const ListLine::ContainsMatcher matcher(text);
    RecordIndices found;
    archive.scanChunks([&](qint64 first, const char *records, qint64 count) {
        matcher.appendLiveMatches(records, count, first, found);
        return true;
    });
    return found;
}

namespace {

// Candidates looked at again between two looks at the clock: about one read's worth.
constexpr std::size_t kCandidatesPerStep = 4096;

} // namespace

void ListSearch::start(const QString &text)
{
    ListLine::ContainsMatcher matcher(text);
    if (m_matcher && matcher.findsOnlyWhatIsFoundBy(*m_matcher)) {
        // What held the old text, then what the old pass had not looked at yet: in index order,
        // since every record found so far lies before the first candidate left.
        m_found.insert(m_found.end(), m_candidates.begin() + qsizetype(m_nextCandidate),
                       m_candidates.end());
        m_candidates = std::move(m_found);
    } else {
        m_candidates.clear();
        m_nextRecord = 0;
    }
    m_found = {};
    m_nextCandidate = 0;
    m_matcher.emplace(std::move(matcher));
    m_done = false;
}

void ListSearch::forget()
{
    m_matcher.reset();
    m_candidates.clear();
    m_nextCandidate = 0;
    m_nextRecord = 0;
    m_found.clear();
    m_done = true;
}

bool ListSearch::matches(const char *record) const
{
    return !AddressRecord::isDeletedMark(record) && m_matcher->matches(record);
}

bool ListSearch::advance(std::chrono::milliseconds budget)
{
    if (m_done)
        return true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + budget;
    while (m_nextCandidate < m_candidates.size()) {
        const std::size_t step
            = std::min(kCandidatesPerStep, m_candidates.size() - m_nextCandidate);
        const quint32 *begin = m_candidates.data() + m_nextCandidate;
        m_archive.scanIndices(begin, begin + step, [this](qint64 index, const char *record) {
            if (matches(record))
                m_found.push_back(RecordIndices::value_type(index));
        });
        m_nextCandidate += step;
        if (Clock::now() >= deadline)
            return false;
    }
    bool outOfTime = false;
    m_archive.scanChunks(
        [&](qint64 first, const char *records, qint64 count) {
            m_matcher->appendLiveMatches(records, count, first, m_found);
            m_nextRecord = first + count;
            outOfTime = Clock::now() >= deadline;
            return !outOfTime;
        },
        m_nextRecord);
    m_done = !outOfTime;
    return m_done;
}

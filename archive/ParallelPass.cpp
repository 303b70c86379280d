#include "ParallelPass.h"

#include <algorithm>

namespace {

constexpr qint64 kMinRecordsPerPart = 32768; // about 11 MB: below that a thread costs more
constexpr int kMaxParts = 6; // beyond six threads the copy gains nothing
constexpr qint64 kPartAlignment = 4096;

} // namespace

int ParallelPass::partsFor(qint64 records)
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const qint64 byLength = std::max<qint64>(1, records / kMinRecordsPerPart);
    return int(std::min<qint64>(byLength, std::min(cores, kMaxParts)));
}

qint64 ParallelPass::partStart(qint64 records, int p, int parts)
{
    if (p >= parts)
        return records;
    return records * p / parts / kPartAlignment * kPartAlignment;
}

#include "ParallelPass.h"

#include <algorithm>

namespace {

constexpr qint64 kMinRecordsPerPart = 32768; // about 11 MB: below that a thread costs more
constexpr int kMaxParts = 4; // beyond four threads the copy gains almost nothing

} // namespace

int ParallelPass::partsFor(qint64 records)
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const qint64 byLength = std::max<qint64>(1, records / kMinRecordsPerPart);
    return int(std::min<qint64>(byLength, std::min(cores, kMaxParts)));
}

#pragma once

#include "AddressArchive.h"

#include <exception>
#include <thread>
#include <utility>
#include <vector>

// A pass over the whole archive that several threads read side by side. Nearly all of a pass's
// time is the system copying the file out of the page cache, and that copy scales with threads:
// six read a warm million-record archive in about a third of the time one takes.
//
// The records present when the pass starts are split into contiguous parts, one thread each;
// visit(part, firstIndex, records, count) sees each part's chunks in order, on that part's
// thread, and fills the part's own Part. The records appended while the parts were read are
// visited afterwards as one more part, the count asked again as it goes. take(part) then
// receives the parts in index order, on the calling thread. A failed read ends the pass: take()
// still receives the parts before it and what the failed part had found, then the error is
// raised, as a pass in one thread would have left it.
namespace ParallelPass {

// How many parts a pass over that many records is split into: one for a small archive.
int partsFor(qint64 records);
// Where part p of parts begins: on a multiple of 4096 records, which is also a page boundary of
// the file (4096 records are 348 pages), except for the end of the last part.
qint64 partStart(qint64 records, int p, int parts);

// parts 0 lets the archive's length decide.
template<typename Part, typename Visit, typename Take>
void run(const AddressArchive &archive, Visit visit, Take take, int parts = 0)
{
    const qint64 present = archive.count();
    if (parts <= 0)
        parts = partsFor(present);
    std::vector<Part> found(size_t(parts) + 1);
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
    const auto visitor = [&visit](Part &part) {
        return [&visit, &part](qint64 first, const char *records, qint64 count) {
            visit(part, first, records, count);
        };
    };
    const auto readPart = [&](int p) {
        try {
            archive.scanRange(partStart(present, p, parts), partStart(present, p + 1, parts),
                              visitor(found[size_t(p)]));
        } catch (...) {
            errors[size_t(p)] = std::current_exception();
        }
    };
    {
        std::vector<std::thread> helpers;
        // Room for every helper before the first starts: a vector that grew, and failed to, while
        // helpers ran would leave them unjoined, and the program would end there.
        helpers.reserve(size_t(parts));
        for (int p = 1; p < parts; ++p) {
            try {
                helpers.emplace_back(readPart, p);
            } catch (const std::exception &) {
                // No thread to be had (system_error), or no memory for its start (bad_alloc),
                // which would otherwise leave the helpers already running unjoined: read that
                // part here.
                readPart(p);
            }
        }
        readPart(0);
        for (std::thread &helper : helpers)
            helper.join();
    }
    for (int p = 0; p < parts; ++p) {
        take(std::move(found[size_t(p)]));
        if (errors[size_t(p)])
            std::rethrow_exception(errors[size_t(p)]);
    }
    Part &appended = found[size_t(parts)];
    try {
        archive.scanChunks(visitor(appended), present);
    } catch (...) {
        take(std::move(appended));
        throw;
    }
    take(std::move(appended));
}

} // namespace ParallelPass

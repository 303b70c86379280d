#pragma once

#include "BenchSupport.h"

#include "archive/AddressRecord.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace Bench {

// The archive file at path read as the archive reads it, in reads of 4096 records into one
// buffer, each whole record's bytes handed to visit in the file's order: the plain passes the
// benchmarks set beside the program's own. A template, so that the visit costs no call.
template<typename Visit> void forEachRecordRead(const std::string &path, Visit visit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("cannot read %1").arg(QString::fromStdString(path)));
    constexpr std::size_t kRead = 4096 * AddressRecord::kSize;
    std::unique_ptr<char, decltype(&std::free)> buffer(
        static_cast<char *>(std::aligned_alloc(4096, (kRead + 4095) / 4096 * 4096)), &std::free);
    off_t offset = 0;
    for (ssize_t n; (n = ::pread(fd, buffer.get(), kRead, offset)) > 0; offset += n) {
        for (ssize_t i = 0; i + AddressRecord::kSize <= n; i += AddressRecord::kSize)
            visit(static_cast<const char *>(buffer.get() + i));
    }
    ::close(fd);
}

} // namespace Bench

#pragma once

#include "archive/ArchiveError.h"

#include <cerrno>

// Every way the system says there is no room for a write: a partial write, a full disk, the
// file-size limit, a quota used up.
inline bool isNoSpace(const ArchiveError &error)
{
    return error.kind() == ArchiveError::DiskFull || error.osError() == ENOSPC
        || error.osError() == EFBIG || error.osError() == EDQUOT;
}

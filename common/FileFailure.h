#pragma once

#include <QString>

#include <cerrno>

class QFileDevice;

// Why a file could not be opened or written, in the words of the message the user reads
// (for example "il file è di sola lettura").
QString fileFailureReason(const QFileDevice &file);

// The same for the system's errno value of a failed file operation.
QString systemCause(int osError);

// The errno a file that is not a regular one (a pipe or a device under the file's name) is
// refused with: the system has no errno of its own for it, and systemCause() names this one so.
inline constexpr int kNotARegularFile = EINVAL;

#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be opened or written, in the words of the message the user reads
// (for example "il file è di sola lettura").
QString fileFailureReason(const QFileDevice &file);

// The same for the system's errno value of a failed file operation.
QString systemCause(int osError);

#pragma once

#include <QString>

#include <optional>

namespace SpoolerVerdict {

// Why the system's print spooler refused the job just handed to it for the printer, in the words
// of the message the user reads, or nothing when it took the job. Qt hands the page to the spooler
// without looking at the answer, so a queue that rejects jobs would otherwise look like a print.
std::optional<QString> lastJobRefusal(const QString &printerName);

} // namespace SpoolerVerdict

#pragma once

#include <QString>

#include <optional>

namespace SpoolerVerdict {

// Why the system's print spooler refused the job just handed to it for the printer, in the words
// of the message the user reads, or nothing when it took the job. Qt hands the page to the spooler
// without looking at the answer, so a queue that rejects jobs would otherwise look like a print.
std::optional<QString> lastJobRefusal(const QString &printerName);

// Why the printer's queue would hold a job instead of printing it, or nothing when it prints. A
// stopped queue (CUPS stops one whose printer could not be reached) takes jobs and keeps them
// until it is started again, when every envelope the user had given up on would come out.
std::optional<QString> heldJobReason(const QString &printerName);

} // namespace SpoolerVerdict

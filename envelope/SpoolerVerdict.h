#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace SpoolerVerdict {

// One job option: its name and value, as the spooler takes them.
struct JobOption
{
    const char *name;
    const char *value;
};

// Hands the file to the system's print spooler as one job for the printer. Why the spooler refused
// it, in the words of the message the user reads, or nothing when it took the job.
std::optional<QString> submit(const QString &printerName, const QString &path, const QString &title,
                              const JobOption *options, std::size_t count);

// Why the printer's queue would hold a job instead of printing it, or nothing when it prints. A
// stopped queue (CUPS stops one whose printer could not be reached) takes jobs and keeps them
// until it is started again, when every envelope the user had given up on would come out.
std::optional<QString> heldJobReason(const QString &printerName);

} // namespace SpoolerVerdict

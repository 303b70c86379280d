#pragma once

#include "EnvelopeLayout.h"
#include "PrintProgress.h"

#include <QString>

class QPrinter;

enum class PrintOutcome { Printed, Cancelled };

namespace EnvelopePrinter {

// A4 landscape, the whole sheet addressable from its physical corner. Throws PrintError when the
// printer ends up with another page.
void setUpPage(QPrinter &printer);

// Writes the page as a one-page PDF file. Throws PrintError when the file cannot be written.
void printToPdf(const EnvelopeLayout &layout, const QString &path);

// Sends the page to the system's default printer: one copy, no dialog, no preview. The progress,
// if given, is shown while the page is produced and closed before this returns. Throws PrintError.
PrintOutcome printOnDefaultPrinter(const EnvelopeLayout &layout, PrintProgress *progress);

} // namespace EnvelopePrinter

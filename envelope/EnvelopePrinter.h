#pragma once

#include "EnvelopeLayout.h"
#include "PrintProgress.h"

#include <QByteArray>
#include <QString>

#include <vector>

enum class PrintOutcome { Printed, Cancelled };

namespace EnvelopePrinter {

// The pages as one PDF document, each page one A4 landscape sheet with the paper's corner as the
// renderer's origin. Nothing of it touches the disk or the print service.
QByteArray pdfDocument(const std::vector<EnvelopeLayout> &pages);

// Writes the page as a one-page PDF file. Throws PrintError (FileNotOpened, FileNotWritten).
void printToPdf(const EnvelopeLayout &layout, const QString &path);

// Sends the pages to the system's default printer as one job: one copy, no dialog, no preview.
// The printer and its queue are asked first; the progress, if given, is shown while the pages are
// drawn and closed before this returns. A cancel seen before the job is sent sends nothing.
// Throws PrintError.
PrintOutcome printOnDefaultPrinter(const std::vector<EnvelopeLayout> &pages,
                                   PrintProgress *progress);

} // namespace EnvelopePrinter

#pragma once

#include "LabelPages.h"
#include "LabelSheet.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <utility>
#include <vector>

// The label sheets as A4 portrait pages: a PDF document, a PDF file, or one print job.
namespace LabelPrinter {

// The pages as one PDF document, each an A4 portrait page drawn from the paper's corner.
QByteArray pdfDocument(const std::vector<LabelPage> &pages);

// The calibration sheet: one page with the outline of every label, moved by the shift.
QByteArray outlineDocument(const LabelSheet &sheet, const QPointF &shiftMm);

// What the job asks of the queue whatever its own defaults: A4 portrait, one copy, no scaling,
// gathering or mirroring, every page.
std::vector<std::pair<QByteArray, QByteArray>> jobOptions(int pageCount);

// The document written as the file. Throws FileWriteError.
void saveAs(const QByteArray &pdf, const QString &path);

// The document of pageCount pages sent to the printer named (empty: the system's default) as one
// job. Throws PrintError.
void print(const QString &printer, const QByteArray &pdf, int pageCount);

} // namespace LabelPrinter

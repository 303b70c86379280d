#pragma once

#include "EnvelopeLayout.h"
#include "PrintProgress.h"
#include "PrinterCapabilities.h"

#include "common/EnvelopeFormat.h"

class QPainter;

#include <QByteArray>
#include <QString>

#include <functional>

#include <utility>
#include <vector>

enum class PrintOutcome { Printed, Cancelled };

namespace EnvelopePrinter {

// The pages as one PDF document in the format: each page the format's paper, laid out from the
// landscape page's top-left corner; with the turn Left or Right the page is drawn a quarter turned
// anticlockwise or clockwise onto the portrait sheet of the same paper. Nothing of it touches the
// disk or the print service.
QByteArray pdfDocument(const std::vector<EnvelopeLayout> &pages, const EnvelopeFormat &format = {});

// Draws one page of the format with the painter's origin at the landscape page's top-left corner
// and its unit one pixel of its device, as EnvelopeRenderer::paint draws an envelope.
using PagePainter = std::function<void(QPainter &painter)>;

// Any one page (the calibration sheet) as a PDF document on the format's paper, turned as an
// envelope's page is.
QByteArray pdfDocument(const EnvelopeFormat &format, const PagePainter &paintPage);

// Sends that page to the printer (empty: the system's default) as one job with an envelope's job
// options. Throws PrintError.
void printOnPrinter(const QString &printer, const EnvelopeFormat &format,
                    const PagePainter &paintPage);

// The media the job names for the format: A4 for the A4 sheet, as it always was; the PWG name of
// the format's paper otherwise, a size of its own as custom_WxHmm_WxHmm.
QByteArray jobMedia(const EnvelopeFormat &format);

// What the job asks of the queue whatever its own defaults: the format's media by name (A4 for
// the A4 sheet, as ever), landscape when the printer turns the page and portrait when the program
// did, one copy, no scaling, gathering or mirroring, every page; the format's tray when the
// printer has it (media-source, and InputSlot for a PPD driver), else none: the printer's own.
std::vector<std::pair<QByteArray, QByteArray>>
jobOptions(const EnvelopeFormat &format, int pageCount,
           const PrinterCapabilities *printer = nullptr);

// Sends the pages to the printer (empty: the system's default) as one job: one copy, no dialog,
// no preview;
// many envelopes in one print are one call with a page each. The printer and its queue are asked
// first; the progress, if given, is shown while the pages are drawn ("Busta k di N") and closed
// before this returns. A cancel seen before the job is sent sends nothing. Throws PrintError, and
// std::invalid_argument for no page.
PrintOutcome printOnPrinter(const QString &printer, const std::vector<EnvelopeLayout> &pages,
                            const EnvelopeFormat &format, PrintProgress *progress);

// Any PDF document (the label sheets) sent to the printer named (empty: the system's default) as
// one job named jobName with the options, once its queue is known to take jobs, as the envelopes
// go. Throws PrintError.
void printPdfOnPrinter(const QString &printer, const QByteArray &pdf,
                       const std::vector<std::pair<QByteArray, QByteArray>> &options,
                       const char *jobName);

} // namespace EnvelopePrinter

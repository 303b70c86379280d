#pragma once

#include "EnvelopePrinter.h"

#include "common/AddressFields.h"
#include "common/AlignmentSettings.h"
#include "common/EnvelopeFormat.h"
#include "common/Errors.h"

#include <vector>

class PrintProgress;
class TQRFM;

// Copies the address pair into the report's labels: the city carries the province, the sender's
// two name lines share one line, the postal codes lead their town; QRPROV, QRMITT2 and QRLOCAL
// print empty.
void FillEnvelopeCaptions(TQRFM &form, const AddressFields &fields);

// Moves the addressee block by Edit1 (down) and Edit2 (right) and the sender block by Edit3 and
// Edit4, in that order. Throws ConversionError at the first value that is not an integer; labels
// moved before it keep their new positions. QRMITT2 stays where the template puts it.
void PositionEnvelopeLabels(TQRFM &form, const AlignmentSettings &alignment);

// One envelope of a print: its address pair, the offsets it is printed with, its paper and turn.
struct EnvelopePage
{
    AddressFields fields;
    AlignmentSettings alignment;
    EnvelopeFormat format;
};

// Prints the envelopes on the default printer as one job, page k of N shown as "Busta k di N"
// (one page: the window's plain sentence); Annulla before the job is sent sends nothing. Every
// page's offsets are read first: a ConversionError leaves the progress unshown and sends nothing.
// A job has one media, so the pages share one format: std::invalid_argument for none or for
// pages of different formats. Throws PrintError as EnvelopePrinter::printOnDefaultPrinter.
PrintOutcome PrintEnvelopes(const std::vector<EnvelopePage> &pages, PrintProgress *progress);

#pragma once

#include "common/AddressFields.h"
#include "common/AlignmentSettings.h"
#include "common/EnvelopeFormat.h"
#include "common/Errors.h"
#include "envelope/EnvelopeLayout.h"

#include "postal/AddressLines.h"

#include <vector>

class TQRFM;

// Copies the address pair into the report's labels: the city carries the province, the sender's
// two name lines share one line, the postal codes lead their town; QRPROV, QRMITT2 and QRLOCAL
// print empty.
void FillEnvelopeCaptions(TQRFM &form, const AddressFields &fields);

// Whether the pair may go on an envelope: both of the addressee's name lines, INTEST1 and INTEST2,
// hold text. STAMPA, the preview's Stampa and Salva PDF refuse a pair that breaks it; a print of
// several records leaves out those that break it.
bool NameLinesFilled(const AddressFields &fields);

// Moves the addressee block by Edit1 (down) and Edit2 (right) and the sender block by Edit3 and
// Edit4, in that order. Throws ConversionError at the first value that is not an integer; labels
// moved before it keep their new positions. QRMITT2 stays where the template puts it.
void PositionEnvelopeLabels(TQRFM &form, const AlignmentSettings &alignment);

// The page the format prints, the one place every print, the preview, Salva PDF and the
// calibration sheet lay it out. On the A4 sheet: FillEnvelopeCaptions, then
// PositionEnvelopeLabels, as the design does. On an envelope: the addressee's and the sender's
// lines as the post reads them (closed up, "CAP TOWN PROV" on one line, the country last), each
// on the label of the first box it comes from, one under the other, the blocks where AddressZone
// puts them; the offsets move them from there by their difference from the reset values, so the
// reset values print the blocks on their places. A label with no line of its own prints nothing
// and stands at its block's corner. With the format's capitals the addressee's text prints in
// capitals, on the A4 sheet too. Throws ConversionError as PositionEnvelopeLabels does.
void ComposeEnvelope(TQRFM &form, const AddressFields &fields, const AlignmentSettings &alignment,
                     const EnvelopeFormat &format);

// For the check before printing: whether the line at index of an addressee block of lineCount
// lines, laid out by ComposeEnvelope on the format with these offsets, reaches into the strip
// along the envelope's bottom edge. Never on the A4 sheet. Throws ConversionError.
bool AddresseeLineInBottomStrip(const EnvelopeFormat &format, const AlignmentSettings &alignment,
                                std::size_t lineCount, std::size_t index);

// The labels of a composed page that print the addressee's line: those of its fields that hold
// text (on the A4 sheet "CAP TOWN PROV" is two labels, on an envelope one).
std::vector<Label> LabelsPrintingLine(const EnvelopeLayout &layout, const AddressLine &line);

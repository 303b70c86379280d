#pragma once

#include "common/AddressFields.h"
#include "common/AlignmentSettings.h"
#include "common/Errors.h"

class TQRFM;

// Copies the address pair into the report's labels: the city carries the province, the sender's
// two name lines share one line, the postal codes lead their town; QRPROV, QRMITT2 and QRLOCAL
// print empty.
void FillEnvelopeCaptions(TQRFM &form, const AddressFields &fields);

// Moves the addressee block by Edit1 (down) and Edit2 (right) and the sender block by Edit3 and
// Edit4, in that order. Throws ConversionError at the first value that is not an integer; labels
// moved before it keep their new positions. QRMITT2 stays where the template puts it.
void PositionEnvelopeLabels(TQRFM &form, const AlignmentSettings &alignment);

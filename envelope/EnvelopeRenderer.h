#pragma once

#include "EnvelopeLayout.h"

class QPainter;

namespace EnvelopeRenderer {

// Draws the band and its labels. The painter's origin is the paper's physical top-left corner and
// its unit is one pixel of its device, whatever that device is (printer, PDF, screen).
void paint(QPainter &painter, const EnvelopeLayout &layout);

} // namespace EnvelopeRenderer

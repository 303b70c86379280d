#pragma once

#include "LabelPages.h"
#include "LabelSheet.h"

#include <QPointF>

class QPainter;

// Draws label sheets. The painter's origin is the A4 portrait sheet's top-left corner and its unit
// one pixel of its device, whatever that device is (printer, PDF, screen): preview, print and PDF
// are drawn by the same calls.
namespace LabelRenderer {

// The page's labels: each sender's line and block, black, left-aligned.
void paint(QPainter &painter, const LabelPage &page);

// The calibration sheet: the outline of every label where the shift puts it, with its number
// in its top-left corner, and a cross at each label's inner margin, where a block's first line
// starts.
void paintOutlines(QPainter &painter, const LabelSheet &sheet, const QPointF &shiftMm);

} // namespace LabelRenderer

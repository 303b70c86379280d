#pragma once

#include "EnvelopeLayout.h"

#include "common/EnvelopeFormat.h"

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

// The calibration sheet: the page's edge, millimetre rulers along its top and left edges, and a
// cross at each block's first-line corner where the offsets put it, labelled with that place in
// mm. Printed on the envelope, it shows where the printer really puts each block.
namespace CalibrationSheet {

struct Cross
{
    QString block; // "Indirizzo", "Mittente"
    QPointF mm; // from the landscape page's top-left corner
};

// The crosses at the top-left corners of the addressee's first line (QRINTEST1) and the
// sender's (QRMITT1) as the layout places them.
std::vector<Cross> crossesOf(const EnvelopeLayout &layout);

// Draws the sheet; as for the envelope's renderer, the painter's origin is the landscape page's
// top-left corner and its unit one pixel of its device.
void paint(QPainter &painter, const QSizeF &pageMm, const std::vector<Cross> &crosses);

// The sheet as a one-page PDF document on the format's paper, turned as the format says.
QByteArray pdfDocument(const EnvelopeFormat &format, const std::vector<Cross> &crosses);

// Sends the sheet to the printer (empty: the system's default) as one job, as an envelope goes.
// Throws PrintError.
void print(const QString &printer, const EnvelopeFormat &format, const std::vector<Cross> &crosses);

} // namespace CalibrationSheet

// The offsets that move a block from where its cross landed onto its intended place.
namespace Calibration {

struct Correction
{
    int wanted = 0; // the offset that puts the block where intended, in whole layout units
    int value = 0; // the same, within the box's range
    double leftOverMm = 0; // how far the block stays off its place at that value
    bool inRange() const { return wanted == value; }
};

// The current offset moved by the distance from where the cross landed to where it was meant to
// be, rounded to whole layout units (1/96 inch) and kept within [minimum, maximum].
Correction corrected(int current, double intendedMm, double measuredMm, int minimum, int maximum);

} // namespace Calibration

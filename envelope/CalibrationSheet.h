#pragma once

#include "EnvelopeLayout.h"

#include "common/AlignmentSettings.h"
#include "common/EnvelopeFormat.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

// The calibration sheet, printed on the envelope (or its sheet) through the chosen printer: a
// cross at the top-left corner of each block's first label where the offsets put it, with that
// place written beside it in millimetres from the paper's left and top edges, for a person with a
// ruler; and a fold scale across each centre line, numbered in millimetres from the intended
// centre, for one without: folded in half, the sheet's fold crosses the scale at the printer's
// shift. Nothing is drawn outside the printer's printable area: the printer would drop it.
namespace CalibrationSheet {

enum class Block { Addressee, Sender };

struct Cross
{
    Block block;
    QPointF mm; // from the landscape page's top-left corner: the paper's left and top edges
};

// The sheet's words, worded by the program's texts. place has %1 and %2 for the distances from
// the left and top edges, already written with one decimal.
struct Words
{
    QString addressee; // "Indirizzo"
    QString sender;
    QString place; // "sinistra %1 mm, alto %2 mm"
    QString foldAcross; // beside the scale across the vertical centre line
    QString foldDown; // beside the scale across the horizontal centre line
};

struct Sheet
{
    EnvelopeFormat format;
    std::vector<Cross> crosses;
    QRectF markAreaMm; // see markArea
    Words words;
};

// The fold scales: ticks every half millimetre from -kFoldRangeMm to +kFoldRangeMm around the
// intended centre line, positive to the right and down.
inline constexpr double kFoldRangeMm = 10;
inline constexpr double kFoldTickMm = 0.5;

// The crosses at the top-left corners of the addressee's first line and the sender's as the
// envelope's layout places them.
std::vector<Cross> crossesOf(const EnvelopeLayout &layout);

// Where the sheet may mark: the printer's printable area on the page, or, when the printer does
// not say, the page less the border most printers keep.
QRectF markArea(const QSizeF &pageMm, const std::optional<QRectF> &printableMm);

// Where the scales' zero ticks stand on the page: the scale across the vertical centre line
// (read after folding left edge onto right) and the one across the horizontal centre line.
QPointF acrossScaleZero(const Sheet &sheet);
QPointF downScaleZero(const Sheet &sheet);

// Draws the sheet; as for the envelope's renderer, the painter's origin is the landscape page's
// top-left corner and its unit one pixel of its device.
void paint(QPainter &painter, const Sheet &sheet);

// The sheet as a one-page PDF document on the format's paper, turned as the format says.
QByteArray pdfDocument(const Sheet &sheet);

// Sends the sheet to the printer (empty: the system's default) as one job, as an envelope goes.
// Throws PrintError.
void print(const QString &printer, const Sheet &sheet);

} // namespace CalibrationSheet

// The offsets that move each block from where its cross landed onto its intended place.
namespace Calibration {

// Distances a person measured on the printed sheet, from the paper's left and top edges (x, y).
struct Measured
{
    QPointF addressee;
    QPointF sender;
};

// What the folds crossed the scales at: across the vertical centre line, and across the
// horizontal one.
struct FoldReadings
{
    double acrossMm = 0;
    double downMm = 0;
};

// The current offsets moved by the distance from where each cross landed to where it was meant
// to be, rounded to whole layout units (1/96 inch). Nothing is clipped: a value beyond a box's
// range is what puts the block in its place, and the file and the print take it.
Offsets corrected(const Offsets &current, const std::vector<CalibrationSheet::Cross> &crosses,
                  const Measured &measured);
// The same from the folds: the printer's shift is the same for both blocks, minus the reading.
Offsets corrected(const Offsets &current, const FoldReadings &folds);

} // namespace Calibration

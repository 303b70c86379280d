#pragma once

#include "LabelSheet.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// One address as a label carries it: the addressee's block, line by line as the post reads it,
// and the sender in one line.
struct LabelAddress
{
    QStringList block;
    QString sender;
};

struct LabelOptions
{
    LabelSheet sheet;
    QPointF shiftMm; // moves every label: corrects where a printer puts the sheet
    int firstFree = 0; // the first free label of the first sheet, from 0 (row by row)
    bool withSender = false;
    QFont blockFont; // the envelope's addressee font: the largest a block is printed in
};

struct PlacedLabel
{
    QRectF rectMm; // the label on the paper, the shift included
    QStringList lines;
    QFont font; // the block's font at the size that fits
    QPointF blockTopLeftMm; // the first line's top-left corner
    QString sender; // cut to the label's width; empty without the sender
    QPointF senderTopLeftMm;
    bool fits = true; // false: too large even at the smallest size
};

struct LabelPage
{
    std::vector<PlacedLabel> labels;
};

struct LabelPlan
{
    std::vector<LabelPage> pages;
    QStringList notFitting; // the first line of each block that does not fit its label
};

namespace LabelPages {

// Text stays this far inside the label's edges, where a label's die cut may wander.
inline constexpr double kInnerMarginMm = 4;
// A block too large for its label is made smaller in these steps, down to the smallest size.
inline constexpr double kPointStep = 0.5;
inline constexpr double kSmallestPointSize = 8;
// Between the sender's line and the block.
inline constexpr double kSenderGapMm = 1;

// The sender's small line.
QFont senderFont();

// The addresses on as many sheets as they need, the first sheet's labels before firstFree left
// blank. Throws std::invalid_argument for a firstFree outside the sheet.
LabelPlan plan(const std::vector<LabelAddress> &addresses, const LabelOptions &options);

} // namespace LabelPages

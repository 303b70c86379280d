#pragma once

#include "common/EnvelopeLabels.h"

#include <QFont>
#include <QString>

#include <vector>

// A text label on the band: left-aligned, as wide as its text, never wrapped or cut. Left and top
// are layout units from the band's top-left corner.
struct EnvelopeLabel
{
    Label label;
    QFont font;
    qreal left = 0; // whole units on the A4 sheet, the design's; any place on an envelope
    qreal top = 0;
    QString text;
};

// The one band of the page, its top-left corner at the margins; it may run over the bottom margin.
struct EnvelopeBand
{
    int width = 0; // layout units
    int height = 0;
    std::vector<EnvelopeLabel> labels;
};

struct EnvelopeLayout
{
    EnvelopeBand band;
};

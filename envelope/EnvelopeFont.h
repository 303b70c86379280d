#pragma once

#include "common/EnvelopeLabels.h"

#include <QFont>

namespace EnvelopeFont {

// The font a block's labels print in: "Arial" (Liberation Sans on Debian) at the table's size.
inline QFont of(LabelBlock block)
{
    const LabelFont size = labelFont(block);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(size.points);
    font.setBold(size.bold);
    return font;
}

} // namespace EnvelopeFont

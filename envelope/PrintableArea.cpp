#include "PrintableArea.h"

#include "CupsQueue.h"
#include "EnvelopePrinter.h"
#include "PageGeometry.h"
#include "PrintError.h"
#include "PrintResolution.h"

#include "common/OneLine.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

constexpr int kPrintDotsPerInch = PrintResolution::kDotsPerInch;
constexpr double kPixelsPerMm = kPrintDotsPerInch / PageGeometry::kMmPerInch;

} // namespace

namespace PrintableArea {

QRectF onLandscapePage(const QMarginsF &sheetMargins, const EnvelopeFormat &format,
                       LandscapeTurn driverTurn)
{
    const QMarginsF &m = sheetMargins;
    const QMarginsF page = quarterTurn(format.turn, driverTurn) == PageTurn::Right
        ? QMarginsF(m.top(), m.right(), m.bottom(), m.left())
        : QMarginsF(m.bottom(), m.left(), m.top(), m.right());
    return QRectF(QPointF(0, 0), format.sizeMm()).marginsRemoved(page);
}

std::optional<PrinterArea> ofPrinter(const QString &printer, const EnvelopeFormat &format)
{
    try {
        const CupsQueue queue(printer);
        const PrinterCapabilities &has = queue.capabilities();
        const QMarginsF margins = has.marginsOf(format).value_or(QMarginsF());
        const bool listsPapers = !has.media.empty() || has.custom;
        return PrinterArea {queue.printerName(), onLandscapePage(margins, format, has.landscape),
                            !listsPapers || has.takes(format)};
    } catch (const PrintError &) {
        return std::nullopt;
    }
}

QRectF inkedRect(const EnvelopeLabel &label)
{
    const QString text = OneLine::withBlanks(label.text); // as the renderer prints it
    const QFontMetricsF metrics(label.font, &PrintResolution::device());
    // Blanks leave no ink, but Qt's tight box counts their advance at either end.
    const QString inked = text.trimmed();
    if (inked.isEmpty())
        return QRectF();
    const qreal leadingBlanks = metrics.horizontalAdvance(text.left(text.indexOf(inked.front())));
    const QRectF ink = metrics.tightBoundingRect(inked).translated(leadingBlanks, 0);
    if (ink.isEmpty())
        return QRectF();
    const QPointF baseline(PageGeometry::bandToDevice(label.left, kPrintDotsPerInch),
                           PageGeometry::bandToDevice(label.top, kPrintDotsPerInch)
                               + metrics.ascent());
    const QRectF pixels = ink.translated(baseline);
    return QRectF(pixels.topLeft() / kPixelsPerMm, pixels.size() / kPixelsPerMm);
}

std::vector<LabelCut> labelsCut(const EnvelopeLayout &layout, const QRectF &areaMm)
{
    std::vector<LabelCut> cuts;
    for (const EnvelopeLabel &label : layout.band.labels) {
        const QRectF ink = inkedRect(label);
        if (ink.isEmpty())
            continue;
        const double out = std::max({areaMm.left() - ink.left(), ink.right() - areaMm.right(),
                                     areaMm.top() - ink.top(), ink.bottom() - areaMm.bottom()});
        if (out > 0)
            cuts.push_back({label.label, out, !areaMm.intersects(ink)});
    }
    return cuts;
}

} // namespace PrintableArea

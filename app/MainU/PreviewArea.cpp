#include "PreviewArea.h"

#include "envelope/CupsQueue.h"
#include "envelope/PageGeometry.h"
#include "envelope/PrintError.h"

#include "common/OneLine.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Fine enough for a tenth of a millimetre.
constexpr int kMeasureDotsPerInch = 1200;

QRectF inkMm(const EnvelopeLabel &label, const QPaintDevice *device)
{
    const QString text = OneLine::withBlanks(label.text);
    const QFontMetricsF metrics(label.font, device);
    const double mmPerDot = PageGeometry::kMmPerInch / kMeasureDotsPerInch;
    const QRectF ink = metrics.tightBoundingRect(text);
    // At 25.4 dots per inch a device pixel is a millimetre.
    const double left = PageGeometry::bandToDevice(label.left, PageGeometry::kMmPerInch);
    const double baseline = PageGeometry::bandToDevice(label.top, PageGeometry::kMmPerInch)
        + metrics.ascent() * mmPerDot;
    return QRectF(left + ink.left() * mmPerDot, baseline + ink.top() * mmPerDot,
                  ink.width() * mmPerDot, ink.height() * mmPerDot);
}

double distanceOutside(const QRectF &ink, const QRectF &area)
{
    return std::max({area.left() - ink.left(), ink.right() - area.right(), area.top() - ink.top(),
                     ink.bottom() - area.bottom(), 0.0});
}

} // namespace

namespace PreviewArea {

QRectF onLandscapePage(const QMarginsF &portrait, const EnvelopeFormat &format)
{
    // Which edge of the portrait sheet each edge of the landscape page lies on.
    QMarginsF landscape;
    if (format.turn == PageTurn::Right)
        landscape = QMarginsF(portrait.top(), portrait.right(), portrait.bottom(), portrait.left());
    else
        landscape = QMarginsF(portrait.bottom(), portrait.left(), portrait.top(), portrait.right());
    return QRectF(QPointF(0, 0), format.sizeMm()).marginsRemoved(landscape);
}

std::optional<QRectF> ofDefaultPrinter(const EnvelopeFormat &format)
{
    try {
        const CupsQueue queue;
        if (const auto margins = queue.mediaMargins(format.mediaName().toLatin1()))
            return onLandscapePage(*margins, format);
    } catch (const PrintError &) {
        // No printer, or none that answers: the page shows without a border.
    }
    return std::nullopt;
}

std::vector<LabelCut> labelsCut(const EnvelopeLayout &layout, const QRectF &printableMm)
{
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(kMeasureDotsPerInch / 0.0254));
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    std::vector<LabelCut> cuts;
    for (const EnvelopeLabel &label : layout.band.labels) {
        if (OneLine::withBlanks(label.text).trimmed().isEmpty())
            continue;
        const double outside = distanceOutside(inkMm(label, &device), printableMm);
        if (outside > 0)
            cuts.push_back({label.name, outside});
    }
    return cuts;
}

} // namespace PreviewArea

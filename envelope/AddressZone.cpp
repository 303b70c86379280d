#include "AddressZone.h"

#include "EnvelopeFont.h"
#include "PageGeometry.h"
#include "PrintResolution.h"

#include "common/OneLine.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

constexpr double kPixelsPerMm = PrintResolution::kDotsPerInch / PageGeometry::kMmPerInch;
constexpr double kMmPerUnit = PageGeometry::kMmPerInch / PageGeometry::kLayoutUnitsPerInch;

double addresseeLineHeightMm()
{
    const QFontMetricsF metrics(EnvelopeFont::of(LabelBlock::Addressee),
                                &PrintResolution::device());
    return metrics.height() / kPixelsPerMm;
}

} // namespace

namespace AddressZone {

bool isEnvelope(const EnvelopeFormat &format)
{
    return format.paper != PaperFormat::A4;
}

Zones zonesOf(const EnvelopeFormat &format)
{
    const QSizeF page = format.sizeMm();
    Zones zones;
    const QPointF corner(page.width() * kAddresseeLeftShare, page.height() * kAddresseeTopShare);
    zones.addressee
        = QRectF(corner, QPointF(page.width(), page.height() - kBottomStripMm)).normalized();
    zones.bottomStrip = QRectF(0, page.height() - kBottomStripMm, page.width(), kBottomStripMm);
    zones.stamp = QRectF(QPointF(page.width() - kStampMm.width(), 0), kStampMm);
    zones.sender = QPointF(kSenderInsetMm, kSenderInsetMm);
    return zones;
}

QPointF addresseeCorner(const EnvelopeFormat &format, int lineCount, double widestMm)
{
    const Zones zones = zonesOf(format);
    const double blockMm
        = std::max(0, lineCount - 1) * kLinePitchUnits * kMmPerUnit + addresseeLineHeightMm();
    const double lowest = zones.bottomStrip.top() - blockMm;
    const double rightmost = format.sizeMm().width() - kRightInsetMm - widestMm;
    return {std::max(kSenderInsetMm, std::min(zones.addressee.left(), rightmost)),
            std::min(zones.addressee.top(), lowest)};
}

double addresseeWidthMm(const QString &text)
{
    const QFontMetricsF metrics(EnvelopeFont::of(LabelBlock::Addressee),
                                &PrintResolution::device());
    return metrics.horizontalAdvance(OneLine::withBlanks(text)) / kPixelsPerMm;
}

QRectF lineBoxMm(const EnvelopeLabel &label)
{
    const QFontMetricsF metrics(label.font, &PrintResolution::device());
    const QString text = OneLine::withBlanks(label.text);
    const QPointF topLeft(PageGeometry::bandToDevice(label.left, PageGeometry::kMmPerInch),
                          PageGeometry::bandToDevice(label.top, PageGeometry::kMmPerInch));
    return QRectF(topLeft,
                  QSizeF(metrics.horizontalAdvance(text), metrics.height()) / kPixelsPerMm);
}

bool reachesBottomStrip(const EnvelopeLabel &label, const EnvelopeFormat &format)
{
    if (!isEnvelope(format) || label.text.trimmed().isEmpty())
        return false;
    return lineBoxMm(label).bottom() > zonesOf(format).bottomStrip.top() + 1e-6;
}

} // namespace AddressZone

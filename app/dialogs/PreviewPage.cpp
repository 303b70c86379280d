#include "PreviewPage.h"

#include "envelope/EnvelopeRenderer.h"
#include "envelope/PageGeometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMetresPerInch = 0.0254;

double pixelsOf(double mm, int dotsPerInch)
{
    return mm / PageGeometry::kMmPerInch * dotsPerInch;
}

const EnvelopeLabel *labelOf(const EnvelopeLayout &layout, Label wanted)
{
    const auto &labels = layout.band.labels;
    const auto found = std::find_if(labels.begin(), labels.end(),
                                    [wanted](const EnvelopeLabel &l) { return l.label == wanted; });
    return found == labels.end() ? nullptr : &*found;
}

void shadeUnprintableBorder(QPainter &painter, const QRectF &printableMm, const QSize &size,
                            int dotsPerInch)
{
    const QRectF printable(
        pixelsOf(printableMm.left(), dotsPerInch), pixelsOf(printableMm.top(), dotsPerInch),
        pixelsOf(printableMm.width(), dotsPerInch), pixelsOf(printableMm.height(), dotsPerInch));
    QPainterPath border;
    border.addRect(QRectF(QPointF(0, 0), QSizeF(size)));
    border.addRect(printable);
    painter.fillPath(border, QColor(0, 0, 0, 48));
}

QRectF pixelRect(const QRectF &mm, int dotsPerInch)
{
    return {pixelsOf(mm.left(), dotsPerInch), pixelsOf(mm.top(), dotsPerInch),
            pixelsOf(mm.width(), dotsPerInch), pixelsOf(mm.height(), dotsPerInch)};
}

// Faint enough to leave the text readable: the address zone blue, the bottom strip and the stamp's
// corner grey, each with a dotted edge.
void paintZones(QPainter &painter, const AddressZone::Zones &zones, int dotsPerInch)
{
    const auto zone = [&](const QRectF &mm, const QColor &fill) {
        const QRectF rect = pixelRect(mm, dotsPerInch);
        painter.fillRect(rect, fill);
        QColor edge = fill;
        edge.setAlpha(110);
        painter.setPen(QPen(edge, std::max(1.0, dotsPerInch / 96.0), Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    };
    zone(zones.addressee, QColor(40, 110, 220, 22));
    zone(zones.bottomStrip, QColor(90, 90, 90, 28));
    zone(zones.stamp, QColor(90, 90, 90, 28));
}

void frameLabel(QPainter &painter, const EnvelopeLabel &label, int dotsPerInch,
                const QColor &colour)
{
    const QFontMetricsF metrics(label.font, painter.device());
    const QRectF box(PageGeometry::bandToDevice(label.left, dotsPerInch),
                     PageGeometry::bandToDevice(label.top, dotsPerInch),
                     metrics.horizontalAdvance(label.text), metrics.height());
    painter.setPen(QPen(colour, std::max(1.0, dotsPerInch / 48.0)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

} // namespace

namespace PreviewImage {

QSize pixelSize(const EnvelopeFormat &format, int dotsPerInch)
{
    const QSizeF mm = format.sizeMm();
    return {std::max(1, int(std::lround(pixelsOf(mm.width(), dotsPerInch)))),
            std::max(1, int(std::lround(pixelsOf(mm.height(), dotsPerInch))))};
}

QImage plainPage(const PreviewPage &page, int dotsPerInch)
{
    QImage image(pixelSize(page.format, dotsPerInch), QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(dotsPerInch / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    EnvelopeRenderer::paint(painter, page.layout);
    return image;
}

QImage markedPage(const PreviewPage &page, int dotsPerInch)
{
    QImage image = plainPage(page, dotsPerInch);
    QPainter painter(&image);
    if (page.zones)
        paintZones(painter, *page.zones, dotsPerInch);
    if (page.printableMm)
        shadeUnprintableBorder(painter, *page.printableMm, image.size(), dotsPerInch);
    for (const Label broken : page.ruleBroken) {
        if (const EnvelopeLabel *label = labelOf(page.layout, broken))
            frameLabel(painter, *label, dotsPerInch, QColor(230, 120, 0));
    }
    for (const LabelCut &cut : page.cuts) {
        if (const EnvelopeLabel *label = labelOf(page.layout, cut.label))
            frameLabel(painter, *label, dotsPerInch, Qt::red);
    }
    return image;
}

} // namespace PreviewImage

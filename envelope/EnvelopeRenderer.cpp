#include "EnvelopeRenderer.h"

#include "PageGeometry.h"

#include "common/OneLine.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {

struct DeviceScale
{
    qreal dpiX = 96;
    qreal dpiY = 96;
};

void paintBand(QPainter &painter, const EnvelopeBand &band, DeviceScale scale)
{
    const QPointF topLeft(PageGeometry::bandToDevice(0, scale.dpiX),
                          PageGeometry::bandToDevice(0, scale.dpiY));
    const QSizeF size(band.width / PageGeometry::kLayoutUnitsPerInch * scale.dpiX,
                      band.height / PageGeometry::kLayoutUnitsPerInch * scale.dpiY);
    painter.fillRect(QRectF(topLeft, size), Qt::white);
}

void paintLabel(QPainter &painter, const EnvelopeLabel &label, DeviceScale scale)
{
    if (label.text.isEmpty())
        return;
    const QString text = OneLine::withBlanks(label.text); // a label prints on one line
    // Point sizes need the device's own metrics: the painter is never scaled to layout units.
    const QFontMetricsF metrics(label.font, painter.device());
    const QPointF topLeft(PageGeometry::bandToDevice(label.left, scale.dpiX),
                          PageGeometry::bandToDevice(label.top, scale.dpiY));
    const QRectF box(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(box, Qt::white);
    painter.setFont(label.font);
    // Black on the white label, not the desktop's text colour: a dark theme's light text would
    // leave the envelope blank.
    painter.setPen(Qt::black);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

} // namespace

namespace EnvelopeRenderer {

void paint(QPainter &painter, const EnvelopeLayout &layout)
{
    const QPaintDevice *device = painter.device();
    const DeviceScale scale {qreal(device->logicalDpiX()), qreal(device->logicalDpiY())};
    painter.save();
    paintBand(painter, layout.band, scale);
    for (const EnvelopeLabel &label : layout.band.labels)
        paintLabel(painter, label, scale);
    painter.restore();
}

} // namespace EnvelopeRenderer

#include "LabelRenderer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kCrossArmMm = 2;

struct DeviceScale
{
    qreal dpiX = 96;
    qreal dpiY = 96;

    QPointF point(const QPointF &mm) const
    {
        return {mm.x() / kMmPerInch * dpiX, mm.y() / kMmPerInch * dpiY};
    }
    QRectF rect(const QRectF &mm) const { return {point(mm.topLeft()), point(mm.bottomRight())}; }
};

DeviceScale scaleOf(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    return {qreal(device->logicalDpiX()), qreal(device->logicalDpiY())};
}

// The line's top at the point: the baseline one ascent below it, as the envelope's labels.
void drawLine(QPainter &painter, const QFont &font, const QPointF &topLeft, const QString &text)
{
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

} // namespace

namespace LabelRenderer {

void paint(QPainter &painter, const LabelPage &page)
{
    const DeviceScale scale = scaleOf(painter);
    const QFont senderFont = LabelPages::senderFont();
    painter.save();
    // Black whatever the desktop's text colour: a dark theme would print light text.
    painter.setPen(Qt::black);
    for (const PlacedLabel &label : page.labels) {
        if (!label.sender.isEmpty())
            drawLine(painter, senderFont, scale.point(label.senderTopLeftMm), label.sender);
        const QFontMetricsF metrics(label.font, painter.device());
        QPointF topLeft = scale.point(label.blockTopLeftMm);
        for (const QString &line : label.lines) {
            drawLine(painter, label.font, topLeft, line);
            topLeft.ry() += metrics.lineSpacing();
        }
    }
    painter.restore();
}

void paintOutlines(QPainter &painter, const LabelSheet &sheet, const QPointF &shiftMm)
{
    const DeviceScale scale = scaleOf(painter);
    QFont numberFont = LabelPages::senderFont();
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.2 / kMmPerInch * scale.dpiX); // 0.2 mm: thin enough to measure against
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF arm(kCrossArmMm, kCrossArmMm);
    for (int i = 0; i < sheet.labelsPerSheet(); ++i) {
        const QRectF label = sheet.labelRectMm(i).translated(shiftMm);
        painter.drawRect(scale.rect(label));
        const QPointF corner
            = label.topLeft() + QPointF(LabelPages::kInnerMarginMm, LabelPages::kInnerMarginMm);
        painter.drawLine(scale.point(corner - QPointF(arm.x(), 0)),
                         scale.point(corner + QPointF(arm.x(), 0)));
        painter.drawLine(scale.point(corner - QPointF(0, arm.y())),
                         scale.point(corner + QPointF(0, arm.y())));
        drawLine(painter, numberFont, scale.point(label.topLeft() + QPointF(0.8, 0.5)),
                 QString::number(i + 1));
    }
    painter.restore();
}

} // namespace LabelRenderer

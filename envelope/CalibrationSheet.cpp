#include "CalibrationSheet.h"

#include "EnvelopePrinter.h"
#include "PageGeometry.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFrameInsetMm = 0.2;
constexpr double kLineMm = 0.1;
constexpr double kCrossArmMm = 5;

// Millimetres on the painter's device.
class MmScale
{
public:
    explicit MmScale(const QPainter &painter)
        : m_dotsPerMm(painter.device()->logicalDpiX() / PageGeometry::kMmPerInch)
    {
    }
    double operator()(double mm) const { return mm * m_dotsPerMm; }
    QPointF operator()(QPointF mm) const { return mm * m_dotsPerMm; }

private:
    double m_dotsPerMm;
};

QFont sheetFont(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

double tickLengthMm(int mm)
{
    return mm % 10 == 0 ? 6 : mm % 5 == 0 ? 4 : 2;
}

// Ticks from the frame inwards, every millimetre; each tenth numbered, the number centred on its
// tick just past its end.
void paintRulers(QPainter &painter, const MmScale &mm, const QSizeF &pageMm)
{
    painter.setFont(sheetFont(6));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double edge = kFrameInsetMm;
    for (int x = 1; x < pageMm.width(); ++x) {
        painter.drawLine(mm(QPointF(x, edge)), mm(QPointF(x, edge + tickLengthMm(x))));
        if (x % 10 == 0) {
            const QString number = QString::number(x);
            const double width = metrics.horizontalAdvance(number);
            painter.drawText(QPointF(mm(x) - width / 2, mm(edge + 6.5) + metrics.ascent()), number);
        }
    }
    for (int y = 1; y < pageMm.height(); ++y) {
        painter.drawLine(mm(QPointF(edge, y)), mm(QPointF(edge + tickLengthMm(y), y)));
        if (y % 10 == 0) {
            const double middle = (metrics.ascent() - metrics.descent()) / 2;
            painter.drawText(QPointF(mm(edge + 6.5), mm(y) + middle), QString::number(y));
        }
    }
}

void paintCross(QPainter &painter, const MmScale &mm, const CalibrationSheet::Cross &cross)
{
    const QPointF at = cross.mm;
    painter.drawLine(mm(at - QPointF(kCrossArmMm, 0)), mm(at + QPointF(kCrossArmMm, 0)));
    painter.drawLine(mm(at - QPointF(0, kCrossArmMm)), mm(at + QPointF(0, kCrossArmMm)));
    const QLocale italian(QLocale::Italian);
    const QString caption
        = QStringLiteral("%1: %2 mm da sinistra, %3 mm dall'alto")
              .arg(cross.block, italian.toString(at.x(), 'f', 1), italian.toString(at.y(), 'f', 1));
    painter.setFont(sheetFont(7));
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(mm(at + QPointF(1, 1.5)) + QPointF(0, metrics.ascent()), caption);
}

const EnvelopeLabel *labelOf(const EnvelopeLayout &layout, Label wanted)
{
    for (const EnvelopeLabel &label : layout.band.labels) {
        if (label.label == wanted)
            return &label;
    }
    return nullptr;
}

} // namespace

namespace CalibrationSheet {

std::vector<Cross> crossesOf(const EnvelopeLayout &layout)
{
    std::vector<Cross> crosses;
    const std::pair<Label, const char *> blocks[]
        = {{Label::QRINTEST1, "Indirizzo"}, {Label::QRMITT1, "Mittente"}};
    for (const auto &[first, block] : blocks) {
        if (const EnvelopeLabel *label = labelOf(layout, first)) {
            // At 25.4 dots per inch a device pixel is a millimetre.
            crosses.push_back(
                {QString::fromUtf8(block),
                 QPointF(PageGeometry::bandToDevice(label->left, PageGeometry::kMmPerInch),
                         PageGeometry::bandToDevice(label->top, PageGeometry::kMmPerInch))});
        }
    }
    return crosses;
}

void paint(QPainter &painter, const QSizeF &pageMm, const std::vector<Cross> &crosses)
{
    const MmScale mm(painter);
    painter.save();
    painter.setPen(QPen(Qt::black, mm(kLineMm)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(
        mm(QPointF(kFrameInsetMm, kFrameInsetMm)),
        QSizeF(mm(pageMm.width() - 2 * kFrameInsetMm), mm(pageMm.height() - 2 * kFrameInsetMm))));
    paintRulers(painter, mm, pageMm);
    for (const Cross &cross : crosses)
        paintCross(painter, mm, cross);
    painter.restore();
}

QByteArray pdfDocument(const EnvelopeFormat &format, const std::vector<Cross> &crosses)
{
    return EnvelopePrinter::pdfDocument(
        format, [&](QPainter &painter) { paint(painter, format.sizeMm(), crosses); });
}

void print(const QString &printer, const EnvelopeFormat &format, const std::vector<Cross> &crosses)
{
    EnvelopePrinter::printOnPrinter(
        printer, format, [&](QPainter &painter) { paint(painter, format.sizeMm(), crosses); });
}

} // namespace CalibrationSheet

namespace Calibration {

Correction corrected(int current, double intendedMm, double measuredMm, int minimum, int maximum)
{
    const double unitsPerMm = PageGeometry::kLayoutUnitsPerInch / PageGeometry::kMmPerInch;
    Correction correction;
    correction.wanted = current + int(std::lround((intendedMm - measuredMm) * unitsPerMm));
    correction.value = std::clamp(correction.wanted, minimum, maximum);
    correction.leftOverMm = (correction.wanted - correction.value) / unitsPerMm;
    return correction;
}

} // namespace Calibration

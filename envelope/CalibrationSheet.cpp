#include "CalibrationSheet.h"

#include "EnvelopePrinter.h"
#include "PageGeometry.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kLineMm = 0.1;
constexpr double kCrossArmMm = 5;
// What most printers leave unprinted at each edge, for a printer that does not say.
constexpr double kUsualBorderMm = 6.35;
// How far in from the printable area's edge the scales stand.
constexpr double kScaleInsetMm = 3;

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

QString millimetres(double mm)
{
    return QLocale(QLocale::Italian).toString(mm, 'f', 1);
}

// The caption beside the cross, below and to its right, else where it fits inside the area the
// sheet may mark; none when it fits nowhere near (the cross is then cut by the border too).
std::optional<QPointF> captionPlace(const QPointF &cross, const QSizeF &captionMm,
                                    const QRectF &areaMm)
{
    const double gap = 1;
    // Past the cross's arm too, for a cross close to the border.
    const double far = kCrossArmMm + gap;
    for (const QPointF &corner :
         {cross + QPointF(gap, 1.5), cross + QPointF(gap, -1.5 - captionMm.height()),
          cross + QPointF(gap, far), cross - QPointF(gap + captionMm.width(), -1.5),
          cross - QPointF(gap + captionMm.width(), 1.5 + captionMm.height()),
          cross + QPointF(far, far)}) {
        if (areaMm.contains(QRectF(corner, captionMm)))
            return corner;
    }
    return std::nullopt;
}

void paintCross(QPainter &painter, const MmScale &mm, const CalibrationSheet::Cross &cross,
                const CalibrationSheet::Words &words, const QRectF &areaMm)
{
    const QPointF at = cross.mm;
    painter.drawLine(mm(at - QPointF(kCrossArmMm, 0)), mm(at + QPointF(kCrossArmMm, 0)));
    painter.drawLine(mm(at - QPointF(0, kCrossArmMm)), mm(at + QPointF(0, kCrossArmMm)));
    const QString block
        = cross.block == CalibrationSheet::Block::Addressee ? words.addressee : words.sender;
    const QString caption
        = block + QStringLiteral(": ") + words.place.arg(millimetres(at.x()), millimetres(at.y()));
    painter.setFont(sheetFont(7));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QSizeF captionMm = QSizeF(metrics.horizontalAdvance(caption), metrics.height()) / mm(1);
    if (const auto place = captionPlace(at, captionMm, areaMm))
        painter.drawText(mm(*place) + QPointF(0, metrics.ascent()), caption);
}

// Ticks every half millimetre from -10 to +10 along one axis, from the zero tick at the intended
// centre line; longer every millimetre and every five, numbered every five.
void paintScale(QPainter &painter, const MmScale &mm, const QPointF &zero, bool across,
                const QString &words)
{
    painter.setFont(sheetFont(4.5));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const int halves = int(CalibrationSheet::kFoldRangeMm / CalibrationSheet::kFoldTickMm);
    for (int half = -halves; half <= halves; ++half) {
        const double along = half * CalibrationSheet::kFoldTickMm;
        const double length = half % 10 == 0 ? 2.5 : half % 2 == 0 ? 1.6 : 1;
        const QPointF start = across ? zero + QPointF(along, 0) : zero + QPointF(0, along);
        const QPointF end = across ? start + QPointF(0, length) : start + QPointF(length, 0);
        painter.drawLine(mm(start), mm(end));
        if (half % 10 != 0)
            continue;
        const QString number = QString::number(int(along));
        const double width = metrics.horizontalAdvance(number);
        const QPointF text = across
            ? mm(start + QPointF(0, 2.7)) + QPointF(-width / 2, metrics.ascent())
            : mm(start + QPointF(2.9, 0)) + QPointF(0, (metrics.ascent() - metrics.descent()) / 2);
        painter.drawText(text, number);
    }
    const QPointF wordsAt = across
        ? mm(zero + QPointF(CalibrationSheet::kFoldRangeMm + 2, 0)) + QPointF(0, metrics.ascent())
        : mm(zero + QPointF(0, CalibrationSheet::kFoldRangeMm + 2)) + QPointF(0, metrics.ascent());
    painter.drawText(wordsAt, words);
}

const EnvelopeLabel *labelOf(const EnvelopeLayout &layout, Label wanted)
{
    for (const EnvelopeLabel &label : layout.band.labels) {
        if (label.label == wanted)
            return &label;
    }
    return nullptr;
}

double unitsPerMm()
{
    return PageGeometry::kLayoutUnitsPerInch / PageGeometry::kMmPerInch;
}

// The offset moved by a distance on the paper, in whole layout units; wraps round as the print's
// 32-bit arithmetic does, never undefined.
qint32 movedBy(qint32 offset, double mm)
{
    return qint32(quint32(offset) + quint32(qint32(std::lround(mm * unitsPerMm()))));
}

} // namespace

namespace CalibrationSheet {

std::vector<Cross> crossesOf(const EnvelopeLayout &layout)
{
    std::vector<Cross> crosses;
    const std::pair<Label, Block> blocks[]
        = {{Label::QRINTEST1, Block::Addressee}, {Label::QRMITT1, Block::Sender}};
    for (const auto &[first, block] : blocks) {
        if (const EnvelopeLabel *label = labelOf(layout, first)) {
            // At 25.4 dots per inch a device pixel is a millimetre.
            crosses.push_back(
                {block,
                 QPointF(PageGeometry::bandToDevice(label->left, PageGeometry::kMmPerInch),
                         PageGeometry::bandToDevice(label->top, PageGeometry::kMmPerInch))});
        }
    }
    return crosses;
}

QRectF markArea(const QSizeF &pageMm, const std::optional<QRectF> &printableMm)
{
    const QRectF page(QPointF(0, 0), pageMm);
    if (printableMm && printableMm->isValid())
        return printableMm->intersected(page);
    return page.marginsRemoved(
        QMarginsF(kUsualBorderMm, kUsualBorderMm, kUsualBorderMm, kUsualBorderMm));
}

QPointF acrossScaleZero(const Sheet &sheet)
{
    return {sheet.format.sizeMm().width() / 2, sheet.markAreaMm.top() + kScaleInsetMm};
}

QPointF downScaleZero(const Sheet &sheet)
{
    return {sheet.markAreaMm.left() + kScaleInsetMm, sheet.format.sizeMm().height() / 2};
}

void paint(QPainter &painter, const Sheet &sheet)
{
    const MmScale mm(painter);
    painter.save();
    painter.setClipRect(QRectF(mm(sheet.markAreaMm.topLeft()), mm(sheet.markAreaMm.bottomRight())));
    painter.setPen(QPen(Qt::black, mm(kLineMm)));
    painter.setBrush(Qt::NoBrush);
    paintScale(painter, mm, acrossScaleZero(sheet), true, sheet.words.foldAcross);
    paintScale(painter, mm, downScaleZero(sheet), false, sheet.words.foldDown);
    for (const Cross &cross : sheet.crosses)
        paintCross(painter, mm, cross, sheet.words, sheet.markAreaMm);
    painter.restore();
}

QByteArray pdfDocument(const Sheet &sheet)
{
    return EnvelopePrinter::pdfDocument(sheet.format,
                                        [&](QPainter &painter) { paint(painter, sheet); });
}

void print(const QString &printer, const Sheet &sheet)
{
    EnvelopePrinter::printOnPrinter(printer, sheet.format,
                                    [&](QPainter &painter) { paint(painter, sheet); });
}

} // namespace CalibrationSheet

namespace Calibration {

Offsets corrected(const Offsets &current, const std::vector<CalibrationSheet::Cross> &crosses,
                  const Measured &measured)
{
    Offsets offsets = current;
    for (const CalibrationSheet::Cross &cross : crosses) {
        const bool addressee = cross.block == CalibrationSheet::Block::Addressee;
        const QPointF landed = addressee ? measured.addressee : measured.sender;
        const QPointF back = cross.mm - landed;
        qint32 &down = offsets[addressee ? Offset::AddresseeDown : Offset::SenderDown];
        qint32 &right = offsets[addressee ? Offset::AddresseeRight : Offset::SenderRight];
        down = movedBy(down, back.y());
        right = movedBy(right, back.x());
    }
    return offsets;
}

Offsets corrected(const Offsets &current, const FoldReadings &folds)
{
    // The fold is the paper's centre line; it crosses the scale printed shifted by s at -s.
    Offsets offsets = current;
    for (const Offset down : {Offset::AddresseeDown, Offset::SenderDown})
        offsets[down] = movedBy(offsets[down], folds.downMm);
    for (const Offset right : {Offset::AddresseeRight, Offset::SenderRight})
        offsets[right] = movedBy(offsets[right], folds.acrossMm);
    return offsets;
}

} // namespace Calibration

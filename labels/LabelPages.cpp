#include "LabelPages.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <stdexcept>

namespace {

// Text is measured as the PDF draws it: on a device of its resolution, in millimetres.
constexpr int kMeasureDotsPerInch = 1200;
constexpr double kMmPerInch = 25.4;

class Measure
{
public:
    Measure() : m_device(1, 1, QImage::Format_Mono)
    {
        const int dotsPerMeter = qRound(kMeasureDotsPerInch / kMmPerInch * 1000);
        m_device.setDotsPerMeterX(dotsPerMeter);
        m_device.setDotsPerMeterY(dotsPerMeter);
    }

    QFontMetricsF metrics(const QFont &font) const { return QFontMetricsF(font, &m_device); }
    static double mm(qreal dots) { return dots / kMeasureDotsPerInch * kMmPerInch; }

private:
    QImage m_device;
};

// One candidate size of the block's font, measured once for the whole plan.
struct BlockSize
{
    QFont font;
    QFontMetricsF metrics;
    double lineSpacingMm;
    double heightMm;
};

std::vector<BlockSize> blockSizes(const QFont &largest, const Measure &measure)
{
    std::vector<BlockSize> sizes;
    const double top = std::max(largest.pointSizeF(), LabelPages::kSmallestPointSize);
    for (double points = top; points >= LabelPages::kSmallestPointSize - 1e-9;
         points -= LabelPages::kPointStep) {
        QFont font = largest;
        font.setPointSizeF(points);
        const QFontMetricsF metrics = measure.metrics(font);
        sizes.push_back(
            {font, metrics, Measure::mm(metrics.lineSpacing()), Measure::mm(metrics.height())});
    }
    return sizes;
}

bool blockFits(const QStringList &lines, const BlockSize &size, const QSizeF &room)
{
    if (lines.isEmpty())
        return true;
    const double height = (lines.size() - 1) * size.lineSpacingMm + size.heightMm;
    if (height > room.height())
        return false;
    for (const QString &line : lines) {
        if (Measure::mm(size.metrics.horizontalAdvance(line)) > room.width())
            return false;
    }
    return true;
}

} // namespace

namespace LabelPages {

QFont senderFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    return font;
}

LabelPlan plan(const std::vector<LabelAddress> &addresses, const LabelOptions &options)
{
    const LabelSheet &sheet = options.sheet;
    const int perSheet = sheet.labelsPerSheet();
    if (options.firstFree < 0 || options.firstFree >= perSheet)
        throw std::invalid_argument("the first free label is not on the sheet");
    const Measure measure;
    const std::vector<BlockSize> sizes = blockSizes(options.blockFont, measure);
    const QFont smallFont = senderFont();
    const QFontMetricsF senderMetrics = measure.metrics(smallFont);
    const double senderRoom
        = options.withSender ? Measure::mm(senderMetrics.height()) + kSenderGapMm : 0;
    const QSizeF room(sheet.widthMm - 2 * kInnerMarginMm,
                      sheet.heightMm - 2 * kInnerMarginMm - senderRoom);

    LabelPlan result;
    int place = options.firstFree;
    for (const LabelAddress &address : addresses) {
        if (place == perSheet || result.pages.empty()) {
            result.pages.emplace_back();
            place = result.pages.size() == 1 ? options.firstFree : 0;
        }
        PlacedLabel label;
        label.rectMm = sheet.labelRectMm(place++).translated(options.shiftMm);
        label.lines = address.block;
        const QPointF inner = label.rectMm.topLeft() + QPointF(kInnerMarginMm, kInnerMarginMm);
        if (options.withSender) {
            label.sender = senderMetrics.elidedText(
                address.sender, Qt::ElideRight, room.width() / kMmPerInch * kMeasureDotsPerInch);
            label.senderTopLeftMm = inner;
        }
        label.blockTopLeftMm = inner + QPointF(0, senderRoom);
        auto fitting = std::find_if(sizes.begin(), sizes.end(), [&](const BlockSize &size) {
            return blockFits(address.block, size, room);
        });
        label.fits = fitting != sizes.end();
        label.font = label.fits ? fitting->font : sizes.back().font;
        if (!label.fits)
            result.notFitting << address.block.value(0);
        result.pages.back().labels.push_back(label);
    }
    return result;
}

} // namespace LabelPages

#include "CalibrationSheet.h"

#include "CupsQueue.h"
#include "EnvelopePrinter.h"
#include "PageGeometry.h"
#include "PrintError.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace {

constexpr int kPdfDotsPerInch = 1200;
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

const EnvelopeLabel *labelNamed(const EnvelopeLayout &layout, const char *name)
{
    for (const EnvelopeLabel &label : layout.band.labels) {
        if (label.name == QLatin1String(name))
            return &label;
    }
    return nullptr;
}

} // namespace

namespace CalibrationSheet {

std::vector<Cross> crossesOf(const EnvelopeLayout &layout)
{
    std::vector<Cross> crosses;
    const std::pair<const char *, const char *> blocks[]
        = {{"QRINTEST1", "Indirizzo"}, {"QRMITT1", "Mittente"}};
    for (const auto &[labelName, block] : blocks) {
        if (const EnvelopeLabel *label = labelNamed(layout, labelName)) {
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
    const QSizeF page = format.sizeMm();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDotsPerInch);
        const QSizeF portrait(page.height(), page.width());
        writer.setPageSize(format.paper == PaperFormat::A4
                               ? QPageSize(QPageSize::A4)
                               : QPageSize(portrait, QPageSize::Millimeter));
        writer.setPageOrientation(format.turn == PageTurn::Printer ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        const double dotsPerMm = kPdfDotsPerInch / PageGeometry::kMmPerInch;
        // A quarter turn onto the portrait sheet: anticlockwise puts the page's top edge on the
        // sheet's left one, clockwise on its right one.
        if (format.turn == PageTurn::Left) {
            painter.translate(0, page.width() * dotsPerMm);
            painter.rotate(-90);
        } else if (format.turn == PageTurn::Right) {
            painter.translate(page.height() * dotsPerMm, 0);
            painter.rotate(90);
        }
        paint(painter, page, crosses);
    }
    return buffer.data();
}

void print(const EnvelopeFormat &format, const std::vector<Cross> &crosses)
{
    const CupsQueue queue;
    queue.checkTakesJobs();
    const QByteArray pdf = pdfDocument(format, crosses);
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("plinaro-prova-XXXXXX.pdf")));
    if (!file.open())
        throw PrintError::onFile(PrintError::Kind::PageNotWritten, QDir::tempPath(), errno);
    if (file.write(pdf) != pdf.size() || !file.flush())
        throw PrintError::onFile(PrintError::Kind::PageNotWritten, QDir::tempPath(), errno);
    queue.submit(file.fileName(), EnvelopePrinter::jobOptions(format, 1));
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

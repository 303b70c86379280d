#include "LabelSheetPreview.h"

#include "labels/LabelRenderer.h"

#include <QPainter>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMmPerMetre = 1000;

} // namespace

LabelSheetPreview::LabelSheetPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnteprimaEtichette"));
    setMinimumSize(210, 297);
}

void LabelSheetPreview::setSheet(const LabelSheet &sheet, const QPointF &shiftMm,
                                 const LabelPage &page)
{
    m_sheet = sheet;
    m_shiftMm = shiftMm;
    m_page = page;
    draw();
}

QSize LabelSheetPreview::sizeHint() const
{
    return {315, 446};
}

void LabelSheetPreview::resizeEvent(QResizeEvent *)
{
    draw();
}

// The page at the resolution that fits it in the widget, drawn once for each change.
void LabelSheetPreview::draw()
{
    const double dotsPerMm
        = std::min(width() / LabelSheet::kPaperWidthMm, height() / LabelSheet::kPaperHeightMm);
    if (dotsPerMm <= 0)
        return;
    m_image = QImage(int(LabelSheet::kPaperWidthMm * dotsPerMm),
                     int(LabelSheet::kPaperHeightMm * dotsPerMm), QImage::Format_RGB32);
    m_image.setDotsPerMeterX(qRound(dotsPerMm * kMmPerMetre));
    m_image.setDotsPerMeterY(qRound(dotsPerMm * kMmPerMetre));
    m_image.fill(Qt::white);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double dpi = dotsPerMm * kMmPerInch;
    painter.setPen(QPen(QColor(190, 190, 190), 0));
    for (int i = 0; i < m_sheet.labelsPerSheet(); ++i) {
        const QRectF mm = m_sheet.labelRectMm(i).translated(m_shiftMm);
        painter.drawRect(QRectF(mm.topLeft() * dpi / kMmPerInch, mm.size() * dpi / kMmPerInch));
    }
    LabelRenderer::paint(painter, m_page);
    update();
}

void LabelSheetPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
    const QPoint at((width() - m_image.width()) / 2, (height() - m_image.height()) / 2);
    painter.drawImage(at, m_image);
}

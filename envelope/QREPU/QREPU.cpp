#include "QREPU.h"

#include "envelope/EnvelopeFont.h"

namespace {

// The band fills the page inside the margins and runs 4.79 mm over the bottom one.
constexpr int kBandWidth = 1085;
// 774 units are 774 / 96 * 25.4 = 204.79 mm; placed 5 mm down, the band ends at 209.79 mm, just
// inside the 210 mm of a landscape A4 page.
constexpr int kBandHeight = 774;

std::vector<EnvelopeLabel> templateLabels()
{
    std::vector<EnvelopeLabel> labels;
    for (const LabelRow &row : kLabelRows) {
        const QString name = QString::fromLatin1(row.name);
        labels.push_back({row.label, EnvelopeFont::of(row.block), qreal(row.templateLeft),
                          qreal(row.templateTop), name});
    }
    return labels;
}

} // namespace

TQRFM::TQRFM()
{
    m_report.band.width = kBandWidth;
    m_report.band.height = kBandHeight;
    m_report.band.labels = templateLabels();
}

void TQRFM::setCaption(Label label, const QString &text)
{
    labelAt(label).text = text;
}

void TQRFM::setLeft(Label label, qreal left)
{
    labelAt(label).left = left;
}

void TQRFM::setTop(Label label, qreal top)
{
    labelAt(label).top = top;
}

// The band holds the labels in the table's order.
const EnvelopeLabel &TQRFM::label(Label label) const
{
    return m_report.band.labels[std::size_t(label)];
}

PrintOutcome TQRFM::print(PrintProgress *progress) const
{
    return EnvelopePrinter::printOnPrinter(m_printer, {m_report}, m_format, progress);
}

EnvelopeLabel &TQRFM::labelAt(Label label)
{
    return m_report.band.labels[std::size_t(label)];
}

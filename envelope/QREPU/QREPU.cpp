#include "QREPU.h"

#include <QFont>

#include <stdexcept>

namespace {

// The band fills the page inside the margins and runs 4.79 mm over the bottom one.
constexpr int kBandWidth = 1085;
constexpr int kBandHeight = 774;

QFont addresseeFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

QFont senderFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    return font;
}

EnvelopeLabel templateLabel(const char *name, const QFont &font, int left, int top)
{
    const QString text = QString::fromLatin1(name);
    return EnvelopeLabel {text, font, left, top, text};
}

std::vector<EnvelopeLabel> templateLabels()
{
    const QFont addressee = addresseeFont();
    const QFont sender = senderFont();
    return {
        templateLabel("QRINTEST1", addressee, 424, 315),
        templateLabel("QRINTEST2", addressee, 424, 335),
        templateLabel("QRVIADEST", addressee, 424, 363),
        templateLabel("QRCAPDEST", addressee, 424, 387),
        templateLabel("QRCITTADEST", addressee, 512, 384),
        templateLabel("QRPROV", addressee, 608, 384),
        templateLabel("QRMITT1", sender, 28, 29),
        templateLabel("QRMITT2", sender, 28, 46),
        templateLabel("QRVIA", sender, 48, 80),
        templateLabel("QRCAP1", sender, 48, 93),
        templateLabel("QRLOCAL", sender, 112, 91),
    };
}

// Shared by the const and the non-const look-up.
template<typename Labels> auto &findLabel(Labels &labels, QStringView labelName)
{
    for (auto &label : labels) {
        if (label.name == labelName)
            return label;
    }
    throw std::out_of_range("no label named " + labelName.toString().toStdString());
}

} // namespace

TQRFM::TQRFM()
{
    m_report.band.width = kBandWidth;
    m_report.band.height = kBandHeight;
    m_report.band.labels = templateLabels();
}

void TQRFM::setCaption(QStringView labelName, const QString &text)
{
    labelNamed(labelName).text = text;
}

void TQRFM::setLeft(QStringView labelName, int left)
{
    labelNamed(labelName).left = left;
}

void TQRFM::setTop(QStringView labelName, int top)
{
    labelNamed(labelName).top = top;
}

const EnvelopeLabel &TQRFM::label(QStringView labelName) const
{
    return findLabel(m_report.band.labels, labelName);
}

PrintOutcome TQRFM::print(PrintProgress *progress) const
{
    return EnvelopePrinter::printOnPrinter(m_printer, {m_report}, m_format, progress);
}

void TQRFM::printToPdf(const QString &path) const
{
    EnvelopePrinter::printToPdf(m_report, path, m_format);
}

EnvelopeLabel &TQRFM::labelNamed(QStringView labelName)
{
    return findLabel(m_report.band.labels, labelName);
}

#include "PrintQuestions.h"

#include "app/texts/PreviewTexts.h"

#include "common/Prompts.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The printer, the format and where each label stands: what the user agreed to for a page.
QString agreementKey(const QString &printer, const EnvelopeFormat &format,
                     const EnvelopeLayout &page)
{
    const EnvelopeFormatText::Keys keys = EnvelopeFormatText::fromFormat(format);
    QString key
        = printer + u'\n' + keys.format + u' ' + keys.width + u' ' + keys.height + u' ' + keys.turn;
    for (const EnvelopeLabel &label : page.band.labels)
        key += QStringLiteral("\n%1 %2 %3").arg(int(label.label)).arg(label.left).arg(label.top);
    return key;
}

// Every label that any page cuts, by the most it reaches out; whole only when it is on every page.
std::vector<LabelCut> cutsOf(const std::vector<EnvelopeLayout> &pages, const QRectF &areaMm)
{
    std::vector<LabelCut> cuts;
    for (const EnvelopeLayout &page : pages) {
        for (const LabelCut &cut : PrintableArea::labelsCut(page, areaMm)) {
            const auto same = std::find_if(cuts.begin(), cuts.end(), [&cut](const LabelCut &c) {
                return c.label == cut.label;
            });
            if (same == cuts.end()) {
                cuts.push_back(cut);
            } else {
                same->outsideMm = std::max(same->outsideMm, cut.outsideMm);
                same->whole = same->whole && cut.whole;
            }
        }
    }
    return cuts;
}

} // namespace

QString PrintQuestions::labelOutside(const LabelCut &cut)
{
    if (cut.whole)
        return PreviewTexts::kLineNotPrinted.arg(PreviewTexts::lineInWords(cut.label));
    // Rounded up to the tenth, so that a cut however small never reads "0,0 mm".
    const double tenths = std::max(1.0, std::ceil(cut.outsideMm * 10 - 1e-9));
    const QString mm = QLocale(QLocale::Italian).toString(tenths / 10, 'f', 1);
    return PreviewTexts::kLabelOutside.arg(PreviewTexts::labelInWords(cut.label), mm);
}

QString PrintQuestions::cutQuestion(const std::vector<LabelCut> &cuts)
{
    if (cuts.size() == 1)
        return labelOutside(cuts.front()) + PreviewTexts::kPrintAnyway;
    QStringList lines;
    for (const LabelCut &cut : cuts)
        lines << labelOutside(cut) + u'.';
    lines << PreviewTexts::kPrintAnywayAlone;
    return lines.join(u'\n');
}

QString PrintQuestions::paperQuestion(const QString &printer, const EnvelopeFormat &format)
{
    return PreviewTexts::kPaperMissing.arg(printer, format.nameWithSize());
}

bool PrintQuestions::allow(const QString &printer, const EnvelopeFormat &format,
                           const std::vector<EnvelopeLayout> &pages)
{
    const auto area = PrintableArea::ofPrinter(printer, format);
    if (!area || pages.empty())
        return true;
    // On another paper every line lands elsewhere: whether the border cuts it means nothing.
    if (!area->takesFormat)
        return m_prompts.confirm(paperQuestion(area->printer, format));
    return allowCuts(*area, format, pages);
}

bool PrintQuestions::allowPaper(const QString &printer, const EnvelopeFormat &format)
{
    const auto area = PrintableArea::ofPrinter(printer, format);
    return !area || area->takesFormat || m_prompts.confirm(paperQuestion(area->printer, format));
}

bool PrintQuestions::allowCuts(const PrintableArea::PrinterArea &area, const EnvelopeFormat &format,
                               const std::vector<EnvelopeLayout> &pages)
{
    const std::vector<LabelCut> cuts = cutsOf(pages, area.mm);
    if (cuts.empty())
        return true;
    const QString key = agreementKey(area.printer, format, pages.front());
    if (m_agreed.count(key) != 0)
        return true;
    if (!m_prompts.confirm(cutQuestion(cuts)))
        return false;
    m_agreed.insert(key);
    return true;
}

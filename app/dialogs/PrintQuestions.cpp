#include "PrintQuestions.h"

#include "app/texts/PrintTexts.h"

#include "common/Prompts.h"

#include <QStringList>

#include <algorithm>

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

// The question for the cut labels, each in the words the preview shows.
QString cutQuestion(const std::vector<LabelCut> &cuts)
{
    QStringList labels;
    for (const LabelCut &cut : cuts)
        labels << PrintTexts::labelOutside(cut.label, cut.outsideMm, cut.whole);
    return PrintTexts::cutQuestion(labels);
}

} // namespace

bool PrintQuestions::allow(const QString &printer, const EnvelopeFormat &format,
                           const std::vector<EnvelopeLayout> &pages)
{
    const auto area = PrintableArea::ofPrinter(printer, format);
    if (!area || pages.empty())
        return true;
    // On another paper every line lands elsewhere: whether the border cuts it means nothing.
    if (!area->takesFormat)
        return m_prompts.confirm(PrintTexts::paperQuestion(area->printer, format));
    return allowCuts(*area, format, pages);
}

bool PrintQuestions::allowPaper(const QString &printer, const EnvelopeFormat &format)
{
    const auto area = PrintableArea::ofPrinter(printer, format);
    return !area || area->takesFormat
        || m_prompts.confirm(PrintTexts::paperQuestion(area->printer, format));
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

// Before STAMPA sends the page: the questions when an addressee breaks the post's rules and when
// the default printer would cut the page's text.
#include "MainU.h"

#include "envelope/EnvelopePrintCommand.h"

#include "envelope/PrintableArea.h"

#include <algorithm>

bool TMainFM::mayPrintCutText(const EnvelopeLayout &page)
{
    return mayPrintCutText(std::vector<EnvelopeLayout> {page});
}

// Many envelopes at one set of offsets: one question naming each label that any page cuts, by
// the most it reaches out; the labels stand at the same places on every page.
bool TMainFM::mayPrintCutText(const std::vector<EnvelopeLayout> &pages)
{
    // No printer, or none that answers or tells its margins: the print itself says what it can.
    const auto area = PrintableArea::ofPrinter(m_printerChoice.printer(), m_format);
    if (!area || pages.empty())
        return true;
    std::vector<LabelCut> cuts;
    for (const EnvelopeLayout &page : pages) {
        for (const LabelCut &cut : PrintableArea::labelsCut(page, area->mm)) {
            const auto same = std::find_if(cuts.begin(), cuts.end(), [&cut](const LabelCut &c) {
                return c.label == cut.label;
            });
            if (same == cuts.end())
                cuts.push_back(cut);
            else
                same->outsideMm = std::max(same->outsideMm, cut.outsideMm);
        }
    }
    return m_cutWarning.allows(m_prompts, area->printer, m_format, pages.front(), cuts);
}

bool TMainFM::mayPrintAddresses(const std::vector<EnvelopeToPrint> &envelopes)
{
    const EnvelopeFormat format = m_format;
    const AlignmentSettings offsets = alignment();
    return m_addressWarning.allows(m_prompts, envelopes, format.capitals,
                                   [format, offsets](const AddressLines &lines, std::size_t index) {
                                       return AddresseeLineInBottomStrip(format, offsets,
                                                                         lines.size(), index);
                                   });
}

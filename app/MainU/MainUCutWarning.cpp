// Before STAMPA sends the page: the question when the default printer would cut its text.
#include "MainU.h"

#include "envelope/PrintableArea.h"

bool TMainFM::mayPrintCutText(const EnvelopeLayout &page)
{
    // No printer, or none that answers or tells its margins: the print itself says what it can.
    const auto area = PrintableArea::ofDefaultPrinter(m_format);
    if (!area)
        return true;
    return m_cutWarning.allows(m_prompts, area->printer, m_format, page,
                               PrintableArea::labelsCut(page, area->mm));
}

// Before STAMPA sends the page: the question when an addressee breaks the post's rules (the
// printer's own questions are PrintQuestions').
#include "MainU.h"

#include "envelope/EnvelopePrintCommand.h"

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

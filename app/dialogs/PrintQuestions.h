#pragma once

#include "envelope/EnvelopeLayout.h"
#include "envelope/PrintableArea.h"

#include "common/EnvelopeFormat.h"

#include <QString>

#include <set>
#include <vector>

class Prompts;

// The questions before envelopes go to a printer: a paper the printer lacks (the job would come
// out on its default sheet, the lines elsewhere), then text its unprintable border would cut,
// by how many mm or, for a line none of which it would ink, that the line would not print. The
// paper is asked at every print; a cut once for the same printer, format and label places in a
// run of the program (a Cancel is not remembered, so the next print asks again).
class PrintQuestions
{
public:
    explicit PrintQuestions(Prompts &prompts) : m_prompts(prompts) { }

    // True when the pages may go to the printer (empty: the system's default): nothing to ask,
    // the printer cannot be asked (the print itself tells why), or the user agrees. Many pages at
    // one set of offsets make one question, each label by the most it reaches out.
    bool allow(const QString &printer, const EnvelopeFormat &format,
               const std::vector<EnvelopeLayout> &pages);
    // The same for a page whose text does not move with the offsets (the calibration sheet,
    // which keeps its marks within the border itself): the paper only.
    bool allowPaper(const QString &printer, const EnvelopeFormat &format);

private:
    // The cut question alone, on an area already asked of the printer: allow() without the paper.
    bool allowCuts(const PrintableArea::PrinterArea &area, const EnvelopeFormat &format,
                   const std::vector<EnvelopeLayout> &pages);

    Prompts &m_prompts;
    std::set<QString> m_agreed;
};

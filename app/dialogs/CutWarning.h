#pragma once

#include "PreviewPage.h"

#include <QString>

#include <set>
#include <vector>

class Prompts;

// The question before a print whose text the printer would cut: which labels, by how many mm, and
// whether to print all the same. Asked once for the same printer, format and label positions in
// a run of the program; a Cancel is not remembered, so the next print asks again.
class CutWarning
{
public:
    // True when the page may go: nothing is cut, the user agreed before, or agrees now.
    bool allows(Prompts &prompts, const QString &printer, const EnvelopeFormat &format,
                const EnvelopeLayout &page, const std::vector<LabelCut> &cuts);

    // "Il mittente esce di 1,1 mm dall'area stampabile della stampante", for the preview too.
    static QString labelOutside(const LabelCut &cut);
    // The whole question for the cut labels.
    static QString question(const std::vector<LabelCut> &cuts);

private:
    std::set<QString> m_agreed;
};

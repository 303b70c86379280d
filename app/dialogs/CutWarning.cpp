#include "CutWarning.h"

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

} // namespace

QString CutWarning::labelOutside(const LabelCut &cut)
{
    // Rounded up to the tenth, so that a cut however small never reads "0,0 mm".
    const double tenths = std::max(1.0, std::ceil(cut.outsideMm * 10 - 1e-9));
    const QString mm = QLocale(QLocale::Italian).toString(tenths / 10, 'f', 1);
    return PreviewTexts::kLabelOutside.arg(PreviewTexts::labelInWords(cut.label), mm);
}

QString CutWarning::question(const std::vector<LabelCut> &cuts)
{
    if (cuts.size() == 1)
        return labelOutside(cuts.front()) + PreviewTexts::kPrintAnyway;
    QStringList lines;
    for (const LabelCut &cut : cuts)
        lines << labelOutside(cut) + u'.';
    lines << PreviewTexts::kPrintAnywayAlone;
    return lines.join(u'\n');
}

bool CutWarning::allows(Prompts &prompts, const QString &printer, const EnvelopeFormat &format,
                        const EnvelopeLayout &page, const std::vector<LabelCut> &cuts)
{
    if (cuts.empty())
        return true;
    const QString key = agreementKey(printer, format, page);
    if (m_agreed.count(key) != 0)
        return true;
    if (!prompts.confirm(question(cuts)))
        return false;
    m_agreed.insert(key);
    return true;
}

#include "AddressWarning.h"

#include "app/texts/PostalTexts.h"

#include "common/Prompts.h"

QString AddressWarning::keyOf(const AddressFields &fields, bool capitals)
{
    QString key = capitals ? QStringLiteral("1") : QStringLiteral("0");
    for (const QString &text : fields.texts)
        key += QChar(u'\x1f') + text;
    return key;
}

bool AddressWarning::allows(Prompts &prompts, const std::vector<EnvelopeToPrint> &envelopes,
                            bool capitals, const BottomStripTest &inBottomStrip)
{
    std::vector<CheckedEnvelope> breaking;
    std::vector<QString> keys;
    for (const EnvelopeToPrint &envelope : envelopes) {
        QString key = keyOf(envelope.fields, capitals);
        if (m_agreed.count(key))
            continue;
        AddressFindings findings = checkAddressee(envelope.fields, capitals, inBottomStrip);
        if (findings.empty())
            continue;
        breaking.push_back(
            {envelope.recordNumber, addresseeName(envelope.fields), std::move(findings)});
        keys.push_back(std::move(key));
    }
    if (breaking.empty())
        return true;
    const QString question = envelopes.size() == 1
        ? PostalTexts::oneEnvelopeQuestion(breaking.front().findings)
        : PostalTexts::manyEnvelopesQuestion(breaking, envelopes.size());
    if (!prompts.confirm(question))
        return false;
    m_agreed.insert(keys.begin(), keys.end());
    return true;
}

#include "PostalTexts.h"

#include <QStringList>

namespace PostalTexts {

QString finding(const AddressFinding &finding)
{
    using Rule = AddressFinding::Rule;
    switch (finding.rule) {
    case Rule::LineTooLong:
        return QStringLiteral("La riga «%1» supera i %2 caratteri che la posta legge.")
            .arg(finding.text)
            .arg(kPostLineLength);
    case Rule::NoStreet:
        return QStringLiteral("Manca la via del destinatario.");
    case Rule::NoTown:
        return QStringLiteral("Manca la località del destinatario.");
    case Rule::PostalCodeNotFiveDigits:
        return finding.text.isEmpty()
            ? QStringLiteral("Manca il CAP del destinatario.")
            : QStringLiteral("Il CAP «%1» non è di cinque cifre.").arg(finding.text);
    case Rule::ProvinceNotSigla:
        return finding.text.isEmpty()
            ? QStringLiteral("Manca la sigla della provincia (o lo stato, per l'estero).")
            : QStringLiteral("«%1» non è la sigla di una provincia italiana né il nome di uno "
                             "stato estero.")
                  .arg(finding.text);
    case Rule::TextInBottomStrip:
        return QStringLiteral("La riga «%1» cade nella striscia in fondo alla busta, che la posta "
                              "vuole libera.")
            .arg(finding.text);
    }
    return {};
}

QString findings(const AddressFindings &all)
{
    QStringList sentences;
    for (const AddressFinding &one : all)
        sentences << finding(one);
    return sentences.join(QLatin1Char(' '));
}

QString oneEnvelopeQuestion(const AddressFindings &all)
{
    return findings(all) + QLatin1Char(' ') + kPrintAnyway;
}

QString manyEnvelopesQuestion(const std::vector<CheckedEnvelope> &breaking, size_t printed)
{
    QString question = breaking.size() == 1
        ? QStringLiteral("1 busta su %1 non rispetta le regole della posta:\n").arg(printed)
        : QStringLiteral("%1 buste su %2 non rispettano le regole della posta:\n")
              .arg(breaking.size())
              .arg(printed);
    for (size_t i = 0; i < breaking.size() && i < kEnvelopesNamed; ++i)
        question
            += QStringLiteral("\nn. %1 %2: %3")
                   .arg(breaking[i].recordNumber, breaking[i].name, findings(breaking[i].findings));
    if (breaking.size() > kEnvelopesNamed)
        question += QStringLiteral("\n... e altre %1.").arg(breaking.size() - kEnvelopesNamed);
    return question + QStringLiteral("\n\nStampare lo stesso tutte le %1 buste?").arg(printed);
}

QString checkLine(const CheckedEnvelope &envelope)
{
    return QStringLiteral("%1 %2: %3")
        .arg(envelope.recordNumber, envelope.name, findings(envelope.findings));
}

} // namespace PostalTexts

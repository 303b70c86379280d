#include "AddressCheck.h"

#include "PostalNames.h"

namespace {

bool isFiveDigits(const QString &text)
{
    if (text.size() != 5)
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

AddressFindings checkAddressee(const AddressFields &fields, bool capitals, const PostalNames &names,
                               const BottomStripTest &inBottomStrip)
{
    using Rule = AddressFinding::Rule;
    AddressFindings findings;
    const AddressLines lines = addresseeLines(fields, capitals, names);
    for (const AddressLine &line : lines) {
        if (line.text.size() > kPostLineLength)
            findings.push_back({Rule::LineTooLong, line.text});
    }
    if (fields[Field::VIADEST].trimmed().isEmpty())
        findings.push_back({Rule::NoStreet, {}});
    if (fields[Field::CITTADEST].trimmed().isEmpty())
        findings.push_back({Rule::NoTown, {}});
    if (!isAddressAbroad(fields, names)) {
        const QString postalCode = fields[Field::CAPDEST].trimmed();
        if (!isFiveDigits(postalCode))
            findings.push_back({Rule::PostalCodeNotFiveDigits, postalCode});
        const QString province = fields[Field::PROV].trimmed();
        if (!names.isProvince(province))
            findings.push_back({Rule::ProvinceNotSigla, province});
    }
    if (inBottomStrip) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (inBottomStrip(lines, i))
                findings.push_back({Rule::TextInBottomStrip, lines[i].text});
        }
    }
    return findings;
}

AddressFindings checkAddressee(const AddressFields &fields, bool capitals,
                               const BottomStripTest &inBottomStrip)
{
    return checkAddressee(fields, capitals, PostalNames::installed(), inBottomStrip);
}

QString addresseeName(const AddressFields &fields)
{
    return (fields[Field::INTEST1] + QLatin1Char(' ') + fields[Field::INTEST2]).simplified();
}

#include "AddressCheck.h"

#include "PostalCode.h"
#include "PostalNames.h"

#include <algorithm>

AddressFindings checkAddressee(const AddressFields &fields, bool capitals, const PostalNames &names,
                               const BottomStripTest &inBottomStrip)
{
    using Rule = AddressFinding::Rule;
    AddressFindings findings;
    const AddressLines lines = addresseeLines(fields, capitals, names);
    const auto lineWhere = [&lines](const std::function<bool(const AddressLine &)> &holds) {
        const auto found = std::find_if(lines.begin(), lines.end(), holds);
        return found == lines.end() ? -1 : int(found - lines.begin());
    };
    const auto holding = [&lineWhere](Field field) {
        return lineWhere([field](const AddressLine &line) {
            return std::find(line.fields.begin(), line.fields.end(), field) != line.fields.end();
        });
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.size() > kPostLineLength)
            findings.push_back({Rule::LineTooLong, lines[i].text, int(i)});
    }
    if (holding(Field::VIADEST) < 0)
        findings.push_back({Rule::NoStreet, {}, -1});
    if (holding(Field::CITTADEST) < 0)
        findings.push_back({Rule::NoTown, {}, -1});
    if (!isAddressAbroad(fields, names)) {
        const int locality = lineWhere(
            [](const AddressLine &line) { return line.role == AddressLine::Role::Locality; });
        const QString postalCode = fields[Field::CAPDEST].trimmed();
        if (!PostalCode::isValid(postalCode))
            findings.push_back({Rule::PostalCodeNotFiveDigits, postalCode, locality});
        const QString province = fields[Field::PROV].trimmed();
        if (!names.isProvince(province))
            findings.push_back({Rule::ProvinceNotSigla, province, locality});
    }
    if (inBottomStrip) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (inBottomStrip(lines, i))
                findings.push_back({Rule::TextInBottomStrip, lines[i].text, int(i)});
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

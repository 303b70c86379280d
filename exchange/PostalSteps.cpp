#include "PostalSteps.h"

#include "postal/AddressLines.h"
#include "postal/PostalCode.h"
#include "postal/PostalNames.h"

namespace {

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

constexpr QChar kOwnMark = u'\'';

} // namespace

void applyCourtesyLine(AddressFields &fields, CourtesyLine line)
{
    const QString courtesy = QString::fromUtf16(kCourtesyLines[std::size_t(line)].text);
    if (courtesy.isEmpty() || isBlank(fields[Field::INTEST1]) || !isBlank(fields[Field::INTEST2]))
        return;
    fields[Field::INTEST2] = fields[Field::INTEST1];
    fields[Field::INTEST1] = courtesy;
}

void moveForeignPostcode(AddressFields &fields, const PostalNames &names)
{
    const QString postcode = fields[Field::CAPDEST].trimmed();
    if (postcode.isEmpty() || PostalCode::isValid(postcode) || !isAddressAbroad(fields, names))
        return;
    const QString town = fields[Field::CITTADEST].trimmed();
    fields[Field::CITTADEST] = town.isEmpty() ? postcode : postcode + QLatin1Char(' ') + town;
    fields[Field::CAPDEST].clear();
}

std::vector<CompletedPostalCode> completePostalCodes(AddressFields &fields,
                                                     std::vector<Field> &kept)
{
    std::vector<CompletedPostalCode> completed;
    for (Field field : {Field::CAPDEST, Field::CAP}) {
        QString &code = fields[field];
        if (code.size() > 1 && code[0] == kOwnMark && PostalCode::isDigits(code.mid(1))) {
            code.remove(0, 1);
            kept.push_back(field);
        } else if (PostalCode::isDigits(code) && (code.size() == 3 || code.size() == 4)) {
            const QString written = code;
            code = code.rightJustified(PostalCode::kDigits, u'0');
            completed.push_back({field, written, code});
        }
    }
    return completed;
}

void keepOwnPostalCodes(const AddressFields &fields, std::vector<Field> &kept)
{
    for (Field field : {Field::CAPDEST, Field::CAP}) {
        if (PostalCode::isDigits(fields[field]))
            kept.push_back(field);
    }
}

QString exportedPostalCode(const QString &code)
{
    // "00010" comes back from a spreadsheet as 10, which no completion can tell from a mistake.
    const bool marked = PostalCode::isDigits(code)
        && (code.size() != PostalCode::kDigits || code.startsWith(QLatin1String("000")));
    return marked ? kOwnMark + code : code;
}

void fillProvinceFromTown(AddressFields &fields, const PostalNames &names)
{
    fields[Field::PROV] = names.provinceFor(fields[Field::PROV], fields[Field::CITTADEST]);
}

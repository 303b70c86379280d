#include "PostalSteps.h"

#include "postal/AddressLines.h"

namespace {

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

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
    if (postcode.isEmpty() || isFiveDigits(postcode) || !isAddressAbroad(fields, names))
        return;
    const QString town = fields[Field::CITTADEST].trimmed();
    fields[Field::CITTADEST] = town.isEmpty() ? postcode : postcode + QLatin1Char(' ') + town;
    fields[Field::CAPDEST].clear();
}

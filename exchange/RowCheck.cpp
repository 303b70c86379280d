#include "RowCheck.h"

#include "common/Cp1252.h"
#include "postal/PostalCode.h"

#include <algorithm>

namespace {

bool isBlank(const QString &text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace

std::optional<RowProblem> checkRow(const AddressFields &fields,
                                   const std::vector<Field> &keptPostalCodes)
{
    if (isBlank(fields[Field::INTEST1]) && isBlank(fields[Field::INTEST2]))
        return RowProblem {RowProblem::Reason::NoName, Field::INTEST1, {}};
    for (Field field : kAddressFields) {
        const QString &text = fields[field];
        const QString unencodable = Cp1252::firstUnencodable(text);
        if (!unencodable.isEmpty())
            return RowProblem {RowProblem::Reason::Unencodable, field, unencodable};
        if (text.size() > capacityOf(field))
            return RowProblem {RowProblem::Reason::TooLong, field, {}};
        // A postal code may be left out, but one that is there is five digits.
        const bool postal = (field == Field::CAPDEST || field == Field::CAP)
            && std::find(keptPostalCodes.begin(), keptPostalCodes.end(), field)
                == keptPostalCodes.end();
        if (postal && !text.isEmpty() && !PostalCode::isValid(text))
            return RowProblem {RowProblem::Reason::BadPostalCode, field, {}};
    }
    return std::nullopt;
}

#pragma once

#include <QStringView>

// The post's rule for a CAP: five digits, nothing else. The window's boxes, the check before a
// print, the import's check and its completion of a CAP a spreadsheet cut short all ask here.
namespace PostalCode {

constexpr int kDigits = 5;

// Only the digits 0 to 9, and at least one (a number kept as text: "0184" with its zero lost).
inline bool isDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

inline bool isValid(QStringView text)
{
    return text.size() == kDigits && isDigits(text);
}

} // namespace PostalCode

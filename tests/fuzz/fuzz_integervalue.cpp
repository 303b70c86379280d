#include "FuzzCheck.h"

#include "common/Cp1252.h"
#include "common/IntegerValue.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The same rules written the plain way: an ASCII copy, prefixes cut off, then the standard
// library's own conversion of at most ten significant digits.
std::optional<qint32> reference(const QString &text)
{
    std::string s;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt; // no character outside ASCII is a space, sign or digit
        s += char(c.unicode());
    }
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    const bool negative = s[i] == '-';
    if (s[i] == '-' || s[i] == '+')
        ++i;
    int base = 10;
    if (s.compare(i, 1, "$") == 0) {
        base = 16;
        i += 1;
    } else if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    }
    std::string digits = s.substr(std::min(i, s.size()));
    const char *allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos)
        return std::nullopt;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > 10)
        return std::nullopt;
    long long value = std::stoll(digits, nullptr, base);
    if (negative)
        value = -value;
    if (value < -2147483648LL || value > 2147483647LL)
        return std::nullopt;
    return qint32(value);
}

void compare(const QString &text)
{
    FUZZ_CHECK(integerValue(text) == reference(text));
}

} // namespace

// The conversion of a box's text agrees with the reference for every text: the bytes read as
// Windows-1252 text, and read as UTF-16.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    compare(Cp1252::decode(reinterpret_cast<const char *>(data), qsizetype(size)));
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, std::size_t(units.size()) * sizeof(QChar));
    compare(units);
    return 0;
}

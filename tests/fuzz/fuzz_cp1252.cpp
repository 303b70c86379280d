#include "FuzzCheck.h"

#include "common/Cp1252.h"

#include <cstdint>
#include <cstring>

// Every byte string decodes to as many characters and encodes back to the same bytes; a text
// either encodes and decodes back to itself or is refused with the character at fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = Cp1252::decode(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    const auto back = Cp1252::encode(text);
    FUZZ_CHECK(back && *back == bytes);
    FUZZ_CHECK(Cp1252::firstUnencodable(text).isEmpty());

    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, std::size_t(units.size()) * sizeof(QChar));
    const auto encoded = Cp1252::encode(units);
    const QString refused = Cp1252::firstUnencodable(units);
    FUZZ_CHECK(encoded.has_value() == refused.isEmpty());
    if (encoded)
        FUZZ_CHECK(Cp1252::decode(*encoded) == units);
    else
        FUZZ_CHECK(!Cp1252::encodeChar(refused.front()) && units.contains(refused));
    return 0;
}

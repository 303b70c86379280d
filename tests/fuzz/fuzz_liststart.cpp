#include "FuzzCheck.h"

#include "archive/ListLine.h"
#include "common/Cp1252.h"
#include "common/OneLine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Typing in the list compares the typed text with the start of each record's line on the raw
// bytes, without making the line. It must find what the user sees: the line as the list shows it
// (control characters as blanks) starts with the typed text, with or without regard to case.
// Input: one byte whose lowest bit asks for case to be ignored, a record, then the typed text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Qt::CaseSensitivity sensitivity = data[0] & 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    ++data;
    --size;
    AddressRecord record;
    const std::size_t recordBytes = std::min<std::size_t>(size, AddressRecord::kSize);
    std::memcpy(record.data(), data, recordBytes);
    const QByteArray typed(reinterpret_cast<const char *>(data + recordBytes),
                           qsizetype(size - recordBytes));

    const QString shownLine = OneLine::withBlanks(ListLine::of(record));
    const QString shownTyped = OneLine::withBlanks(Cp1252::decode(typed));
    const bool found = ListLine::StartMatcher(typed, sensitivity).matches(record.data());
    FUZZ_CHECK(found == shownLine.startsWith(shownTyped, sensitivity));
    return 0;
}

#include "FuzzCheck.h"

#include "archive/ArchiveCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The identifier picked from the list line of any record is that record's RecordNumber, as long
// as the RecordNumber itself holds no space.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    AddressRecord record;
    std::memcpy(record.data(), data, std::min<std::size_t>(size, AddressRecord::kSize));
    const QString line = ArchiveCommands::listLine(record);
    const QString number = record.text(Field::RecordNumber);
    FUZZ_CHECK(line.startsWith(number));
    if (!number.contains(QLatin1Char(' ')))
        FUZZ_CHECK(ArchiveCommands::pickedIdentifier(line) == number);
    return 0;
}

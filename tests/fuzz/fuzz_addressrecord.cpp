#include "FuzzCheck.h"

#include "archive/AddressRecord.h"
#include "common/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Any 348 bytes decode into thirteen field texts, none longer than its capacity, and storing a
// decoded text again gives back the significant bytes it came from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    AddressRecord record;
    std::memcpy(record.data(), data, std::min<std::size_t>(size, AddressRecord::kSize));

    for (std::size_t i = 0; i < kRecordLayout.size(); ++i) {
        const Field field = Field(i);
        const FieldLayout layout = kRecordLayout[i];
        const QString text = record.text(field);
        const int stored = std::min<int>(static_cast<unsigned char>(record.data()[layout.offset]),
                                         layout.capacity);
        FUZZ_CHECK(text.size() == stored);

        AddressRecord copy;
        copy.setText(field, text);
        const char *length = copy.data() + layout.offset;
        FUZZ_CHECK(static_cast<unsigned char>(*length) == stored);
        FUZZ_CHECK(std::memcmp(length + 1, record.data() + layout.offset + 1, std::size_t(stored))
                   == 0);
        FUZZ_CHECK(std::all_of(length + 1 + stored, length + 1 + layout.capacity,
                               [](char c) { return c == 0; }));
        FUZZ_CHECK(copy.text(field) == text);
    }

    const auto number = Cp1252::encode(record.text(Field::RecordNumber));
    FUZZ_CHECK(number && AddressRecord::hasRecordNumber(record.data(), *number));
    FUZZ_CHECK(AddressRecord::isDeletedMark(record.data())
               == (record.text(Field::DeletedMark) == QLatin1String("*")));
    return 0;
}

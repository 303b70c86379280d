#include "AddressRecord.h"

#include "common/Cp1252.h"
#include "common/Errors.h"

#include <algorithm>
#include <cstring>

namespace {

// A damaged or hand-made file may hold a length above the capacity: never read past the field.
int storedLength(const char *record, FieldLayout layout)
{
    return std::min<int>(static_cast<unsigned char>(record[layout.offset]), layout.capacity);
}

constexpr bool layoutIsContiguous()
{
    for (std::size_t i = 1; i < kRecordLayout.size(); ++i) {
        if (kRecordLayout[i].offset
            != kRecordLayout[i - 1].offset + kRecordLayout[i - 1].capacity + 1)
            return false;
    }
    return kRecordLayout.front().offset == 0;
}
static_assert(layoutIsContiguous(), "the record's fields follow each other with no gaps");

} // namespace

QString AddressRecord::text(Field field) const
{
    const FieldLayout layout = layoutOf(field);
    return Cp1252::decode(m_bytes.data() + layout.offset + 1, storedLength(m_bytes.data(), layout));
}

void AddressRecord::setText(Field field, QStringView text)
{
    const FieldLayout layout = layoutOf(field);
    const QStringView kept = text.left(layout.capacity);
    // Encoded on the stack first, so that a refused text leaves the record as it was.
    std::array<char, 256> bytes;
    if (!Cp1252::encodeInto(kept, bytes.data()))
        throw EncodingError(Cp1252::firstUnencodable(kept));
    char *length = m_bytes.data() + layout.offset;
    *length = static_cast<char>(kept.size());
    std::memset(length + 1, 0, size_t(layout.capacity));
    std::memcpy(length + 1, bytes.data(), size_t(kept.size()));
}

AddressFields AddressRecord::addressFields() const
{
    AddressFields fields;
    for (Field field : kAddressFields)
        fields[field] = text(field);
    return fields;
}

void AddressRecord::setAddressFields(const AddressFields &fields)
{
    for (Field field : kAddressFields)
        setText(field, fields[field]);
}

bool AddressRecord::isDeletedMark(const char *record)
{
    // The mark is deleted when, trimmed of blanks and control characters, it reads "*". Its
    // capacity is one character, so that is exactly one stored "*".
    const FieldLayout layout = layoutOf(Field::DeletedMark);
    return storedLength(record, layout) == 1 && record[layout.offset + 1] == '*';
}

bool AddressRecord::hasRecordNumber(const char *record, const QByteArray &number)
{
    const FieldLayout layout = layoutOf(Field::RecordNumber);
    const int length = storedLength(record, layout);
    return length == number.size()
        && std::memcmp(record + layout.offset + 1, number.constData(), size_t(length)) == 0;
}

QByteArrayView AddressRecord::storedBytes(const char *record, Field field)
{
    const FieldLayout layout = layoutOf(field);
    return QByteArrayView(record + layout.offset + 1, storedLength(record, layout));
}

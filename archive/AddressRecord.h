#pragma once

#include "common/AddressFields.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

struct FieldLayout
{
    int offset; // of the length byte
    int capacity; // characters that follow it
};

// The record's byte layout, made once from the fields' capacities: each field is a length byte
// and its characters, one after the other in the fields' order. Every read and write goes
// through this table.
constexpr std::array<FieldLayout, kFieldRows.size()> recordLayout()
{
    std::array<FieldLayout, kFieldRows.size()> layout {};
    int offset = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        layout[i] = {offset, kFieldRows[i].capacity};
        offset += 1 + kFieldRows[i].capacity;
    }
    return layout;
}
inline constexpr std::array<FieldLayout, kFieldRows.size()> kRecordLayout = recordLayout();

inline constexpr FieldLayout layoutOf(Field field)
{
    return kRecordLayout[std::size_t(field)];
}

// One 348-byte archive record: thirteen length-prefixed Windows-1252 strings, no header, no gaps.
class AddressRecord
{
public:
    static constexpr int kSize = 348;

    QString text(Field field) const;
    // Stores the text cut to the field's capacity; the bytes after it become zero.
    // Throws EncodingError when a character has no Windows-1252 byte; the record is then unchanged.
    void setText(Field field, QStringView text);

    void markDeleted() { setText(Field::DeletedMark, QStringLiteral("*")); }

    AddressFields addressFields() const;
    void setAddressFields(const AddressFields &fields);

    char *data() { return m_bytes.data(); }
    const char *data() const { return m_bytes.data(); }

    // Read straight from raw record bytes, so a pass over the whole file decodes nothing else.
    static bool isDeletedMark(const char *record);
    static bool hasRecordNumber(const char *record, const QByteArray &number);
    // The stored bytes of a field, never more than its capacity.
    static QByteArrayView storedBytes(const char *record, Field field);

private:
    std::array<char, kSize> m_bytes {};
};

static_assert(kRecordLayout.back().offset + kRecordLayout.back().capacity + 1
              == AddressRecord::kSize);

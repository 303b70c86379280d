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

// The record's byte layout, written once: every read and write goes through this table.
inline constexpr std::array<FieldLayout, 13> kRecordLayout = {{
    {0, 1}, // DeletedMark
    {2, 6}, // RecordNumber
    {9, 40}, // INTEST1
    {50, 40}, // INTEST2
    {91, 34}, // VIADEST
    {126, 5}, // CAPDEST
    {132, 34}, // CITTADEST
    {167, 34}, // PROV
    {202, 34}, // MITT1
    {237, 34}, // MITT2
    {272, 34}, // VIA
    {307, 5}, // CAP
    {313, 34}, // LOCAL
}};

static_assert(kRecordLayout.size() == std::size_t(Field::LOCAL) + 1, "one layout row a field");

inline constexpr FieldLayout layoutOf(Field field)
{
    return kRecordLayout[std::size_t(field)];
}
inline constexpr int capacityOf(Field field)
{
    return layoutOf(field).capacity;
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

    bool isDeleted() const { return isDeletedMark(m_bytes.data()); }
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

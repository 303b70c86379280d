#pragma once

#include <QString>
#include <QByteArrayView>
#include <QMetaType>
#include <QStringView>

#include <array>

// The thirteen fields of an archive record, in the order they are stored.
enum class Field {
    DeletedMark,
    RecordNumber,
    INTEST1,
    INTEST2,
    VIADEST,
    CAPDEST,
    CITTADEST,
    PROV,
    MITT1,
    MITT2,
    VIA,
    CAP,
    LOCAL,
};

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

inline constexpr FieldLayout layoutOf(Field field) { return kRecordLayout[int(field)]; }
inline constexpr int capacityOf(Field field) { return layoutOf(field).capacity; }

// The eleven fields an address pair is made of, in the order the window clears its boxes.
inline constexpr std::array<Field, 11> kAddressFields = {
        Field::INTEST1, Field::INTEST2, Field::VIADEST, Field::CAPDEST, Field::CITTADEST,
        Field::PROV,    Field::MITT1,   Field::MITT2,   Field::VIA,     Field::CAP,
        Field::LOCAL,
};

// The eleven texts of an address pair, each under the name of its box and record field.
struct AddressFields
{
    std::array<QString, 11> texts;

    QString &operator[](Field field) { return texts[indexOf(field)]; }
    const QString &operator[](Field field) const { return texts[indexOf(field)]; }
    bool operator==(const AddressFields &other) const { return texts == other.texts; }

    static int indexOf(Field field) { return int(field) - int(Field::INTEST1); }
};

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
    std::array<char, kSize> m_bytes{};
};

Q_DECLARE_METATYPE(AddressFields)

static_assert(kRecordLayout.back().offset + kRecordLayout.back().capacity + 1 == AddressRecord::kSize);

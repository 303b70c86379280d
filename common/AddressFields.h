#pragma once

#include <QMetaType>
#include <QString>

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

// The eleven fields an address pair is made of, in the order the window clears its boxes.
inline constexpr std::array<Field, 11> kAddressFields = {
    Field::INTEST1, Field::INTEST2, Field::VIADEST, Field::CAPDEST, Field::CITTADEST, Field::PROV,
    Field::MITT1,   Field::MITT2,   Field::VIA,     Field::CAP,     Field::LOCAL,
};

// The sender's five fields, which an import takes from the window where a row has none.
inline constexpr std::array<Field, 5> kSenderFields = {
    Field::MITT1, Field::MITT2, Field::VIA, Field::CAP, Field::LOCAL,
};

// One field: its own name, which names its box in the window and keys it wherever a file keeps
// it under a name (the default sender's file), empty for the two fields no box shows; and the
// characters it holds, in the archive's record as in its box.
struct FieldRow
{
    Field field;
    const char *key;
    int capacity;
};

// Every field, in the order of the enum and of the record's bytes.
inline constexpr std::array<FieldRow, 13> kFieldRows = {{
    {Field::DeletedMark, "", 1},
    {Field::RecordNumber, "", 6},
    {Field::INTEST1, "INTEST1", 40},
    {Field::INTEST2, "INTEST2", 40},
    {Field::VIADEST, "VIADEST", 34},
    {Field::CAPDEST, "CAPDEST", 5},
    {Field::CITTADEST, "CITTADEST", 34},
    {Field::PROV, "PROV", 34},
    {Field::MITT1, "MITT1", 34},
    {Field::MITT2, "MITT2", 34},
    {Field::VIA, "VIA", 34},
    {Field::CAP, "CAP", 5},
    {Field::LOCAL, "LOCAL", 34},
}};

constexpr bool fieldRowsInEnumOrder()
{
    for (std::size_t i = 0; i < kFieldRows.size(); ++i) {
        if (kFieldRows[i].field != Field(i))
            return false;
    }
    return kFieldRows.size() == std::size_t(Field::LOCAL) + 1;
}
static_assert(fieldRowsInEnumOrder(), "one row a field, in the enum's order");

constexpr const FieldRow &fieldRow(Field field)
{
    return kFieldRows[std::size_t(field)];
}
constexpr const char *fieldKey(Field field)
{
    return fieldRow(field).key;
}
constexpr int capacityOf(Field field)
{
    return fieldRow(field).capacity;
}

// The eleven texts of an address pair, each under the name of its box and record field.
struct AddressFields
{
    std::array<QString, 11> texts;

    QString &operator[](Field field) { return texts[indexOf(field)]; }
    const QString &operator[](Field field) const { return texts[indexOf(field)]; }
    bool operator==(const AddressFields &other) const { return texts == other.texts; }

    static std::size_t indexOf(Field field)
    {
        return std::size_t(int(field) - int(Field::INTEST1));
    }
};

Q_DECLARE_METATYPE(AddressFields)

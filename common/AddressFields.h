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

// A field's own name: the name of its box in the window and its key wherever a file keeps it
// under a name (the default sender's file); empty for the two fields no box shows.
constexpr const char *fieldKey(Field field)
{
    switch (field) {
    case Field::DeletedMark:
    case Field::RecordNumber:
        break;
    case Field::INTEST1:
        return "INTEST1";
    case Field::INTEST2:
        return "INTEST2";
    case Field::VIADEST:
        return "VIADEST";
    case Field::CAPDEST:
        return "CAPDEST";
    case Field::CITTADEST:
        return "CITTADEST";
    case Field::PROV:
        return "PROV";
    case Field::MITT1:
        return "MITT1";
    case Field::MITT2:
        return "MITT2";
    case Field::VIA:
        return "VIA";
    case Field::CAP:
        return "CAP";
    case Field::LOCAL:
        return "LOCAL";
    }
    return "";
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

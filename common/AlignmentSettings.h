#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

// Which of the four print offsets, in the order of the boxes Edit1..Edit4 and the keys
// EDIT1..EDIT4: each moves a block down or right, in layout units (1/96 inch).
enum class Offset { AddresseeDown, AddresseeRight, SenderDown, SenderRight };

struct OffsetRow
{
    Offset offset;
    const char *key; // in Allinea.ini's [ALLINEA]
    int minimum; // the range its box's spinner steps in; the file and the print take any
    int maximum; // 32-bit integer
};

// One row per offset, in the boxes' order.
inline constexpr std::array<OffsetRow, 4> kOffsetRows {{
    {Offset::AddresseeDown, "EDIT1", 0, 600},
    {Offset::AddresseeRight, "EDIT2", 0, 650},
    {Offset::SenderDown, "EDIT3", 0, 600},
    {Offset::SenderRight, "EDIT4", 0, 650},
}};

constexpr std::size_t indexOf(Offset offset)
{
    return std::size_t(offset);
}

constexpr const OffsetRow &rowOf(Offset offset)
{
    return kOffsetRows[indexOf(offset)];
}

static_assert(rowOf(Offset::AddresseeDown).offset == Offset::AddresseeDown
                  && rowOf(Offset::AddresseeRight).offset == Offset::AddresseeRight
                  && rowOf(Offset::SenderDown).offset == Offset::SenderDown
                  && rowOf(Offset::SenderRight).offset == Offset::SenderRight,
              "kOffsetRows follows the order of Offset");

// The four print offsets as the boxes Edit1..Edit4 and the keys EDIT1..EDIT4 hold them: texts,
// never validated until a print turns them into numbers (Offsets).
struct AlignmentSettings
{
    std::array<QString, 4> values; // in kOffsetRows' order

    const QString &operator[](Offset offset) const { return values[indexOf(offset)]; }
    QString &operator[](Offset offset) { return values[indexOf(offset)]; }

    static AlignmentSettings resetValues()
    {
        return {{QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("20"),
                 QStringLiteral("20")}};
    }
    bool operator==(const AlignmentSettings &other) const { return values == other.values; }
};

// The four offsets as numbers.
struct Offsets
{
    std::array<qint32, 4> values {}; // in kOffsetRows' order

    qint32 operator[](Offset offset) const { return values[indexOf(offset)]; }
    qint32 &operator[](Offset offset) { return values[indexOf(offset)]; }

    // As the boxes and the file hold them.
    AlignmentSettings texts() const
    {
        AlignmentSettings settings;
        for (const OffsetRow &row : kOffsetRows)
            settings[row.offset] = QString::number((*this)[row.offset]);
        return settings;
    }
    bool operator==(const Offsets &other) const { return values == other.values; }
};

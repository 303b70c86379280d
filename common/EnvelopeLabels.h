#pragma once

#include "AddressFields.h"

#include <array>
#include <cstddef>

// The eleven labels of the envelope page, named as the report form names them. A new label is
// one value here and one row in kLabelRows; the compiler refuses a table that misses it.
enum class Label {
    QRINTEST1,
    QRINTEST2,
    QRVIADEST,
    QRCAPDEST,
    QRCITTADEST,
    QRPROV,
    QRMITT1,
    QRMITT2,
    QRVIA,
    QRCAP1,
    QRLOCAL,
};
inline constexpr std::size_t kLabelCount = std::size_t(Label::QRLOCAL) + 1;

// The addressee's labels print in its font and move with Edit1 and Edit2, the sender's in its own
// with Edit3 and Edit4.
enum class LabelBlock { Addressee, Sender };

struct LabelFont
{
    int points;
    bool bold;
};

struct LabelRow
{
    Label label;
    const char *name;
    LabelBlock block;
    // Where the form's template puts it, in layout units (1/96 inch) from the band's corner.
    int templateLeft;
    int templateTop;
    // On the A4 sheet its block's offsets put it this far down and right of their values; a label
    // that is not moved keeps its template's place.
    bool moved;
    int down;
    int right;
    // The box whose text it prints, and the label that text prints on: its own, or one it shares,
    // after the joiner (the province after the town, the sender's two name lines on one).
    Field source;
    Label printsOn;
    const char *joiner;
};

// Arial 12 bold for the addressee, Arial 10 for the sender.
inline constexpr LabelFont labelFont(LabelBlock block)
{
    return block == LabelBlock::Addressee ? LabelFont {12, true} : LabelFont {10, false};
}

inline constexpr std::array<LabelRow, kLabelCount> kLabelRows = {{
    // clang-format off
    // label              name           block                 template  moved down right  source            prints on           joiner
    {Label::QRINTEST1,   "QRINTEST1",   LabelBlock::Addressee, 424, 315, true, 100, 160, Field::INTEST1,   Label::QRINTEST1,   ""},
    {Label::QRINTEST2,   "QRINTEST2",   LabelBlock::Addressee, 424, 335, true, 120, 160, Field::INTEST2,   Label::QRINTEST2,   ""},
    {Label::QRVIADEST,   "QRVIADEST",   LabelBlock::Addressee, 424, 363, true, 140, 160, Field::VIADEST,   Label::QRVIADEST,   ""},
    // The addressee's postal code stands 150 units left of its town, on the same line.
    {Label::QRCAPDEST,   "QRCAPDEST",   LabelBlock::Addressee, 424, 387, true, 160,  10, Field::CAPDEST,   Label::QRCAPDEST,   ""},
    {Label::QRCITTADEST, "QRCITTADEST", LabelBlock::Addressee, 512, 384, true, 160, 160, Field::CITTADEST, Label::QRCITTADEST, ""},
    {Label::QRPROV,      "QRPROV",      LabelBlock::Addressee, 608, 384, true, 160, 160, Field::PROV,      Label::QRCITTADEST, " "},
    {Label::QRMITT1,     "QRMITT1",     LabelBlock::Sender,     28,  29, true,   3,  24, Field::MITT1,     Label::QRMITT1,     ""},
    {Label::QRMITT2,     "QRMITT2",     LabelBlock::Sender,     28,  46, false,  0,   0, Field::MITT2,     Label::QRMITT1,     "  "},
    {Label::QRVIA,       "QRVIA",       LabelBlock::Sender,     48,  80, true,  23,  24, Field::VIA,       Label::QRVIA,       ""},
    {Label::QRCAP1,      "QRCAP1",      LabelBlock::Sender,     48,  93, true,  43,  24, Field::CAP,       Label::QRCAP1,      ""},
    {Label::QRLOCAL,     "QRLOCAL",     LabelBlock::Sender,    112,  91, true,  43,  24, Field::LOCAL,     Label::QRCAP1,      " "},
    // clang-format on
}};

namespace EnvelopeLabels {

// Each row stands at its label's place, so a row left out or put out of order fails the build.
inline constexpr bool rowsInOrder()
{
    for (std::size_t i = 0; i < kLabelRows.size(); ++i) {
        if (std::size_t(kLabelRows[i].label) != i || kLabelRows[i].name == nullptr)
            return false;
    }
    return true;
}
static_assert(rowsInOrder(), "kLabelRows holds one row per Label, in the enum's order");

inline constexpr const LabelRow &row(Label label)
{
    return kLabelRows[std::size_t(label)];
}

// Every label, in the table's order.
inline constexpr std::array<Label, kLabelCount> all()
{
    std::array<Label, kLabelCount> labels {};
    for (std::size_t i = 0; i < kLabelCount; ++i)
        labels[i] = kLabelRows[i].label;
    return labels;
}

// The label that prints a box's own text.
inline constexpr Label showing(Field field)
{
    for (const LabelRow &r : kLabelRows) {
        if (r.source == field)
            return r.label;
    }
    return Label::QRINTEST1; // every address field has its row
}

} // namespace EnvelopeLabels

#pragma once

#include <QRectF>
#include <QString>

#include <array>
#include <optional>

// A sheet of adhesive labels on A4 portrait paper: a grid of equal rectangular labels, every
// length in millimetres from the sheet's top-left corner.
struct LabelSheet
{
    static constexpr double kPaperWidthMm = 210;
    static constexpr double kPaperHeightMm = 297;

    // "3x8-70x36" for a size of the table (columns x rows - width x height, decimals with a
    // point); the product for a template; "personalizzato" for the user's own numbers
    QString key;
    QString product; // "Avery L7163"; empty where no product is well known
    int columns = 0;
    int rows = 0;
    double widthMm = 0; // one label
    double heightMm = 0;
    double topMm = 0; // from the paper's edge to the first row's top
    double leftMm = 0; // to the first column's left
    double pitchXMm = 0; // from a label's left to the next one's left
    double pitchYMm = 0; // from a label's top to the top of the one below

    int labelsPerSheet() const { return columns * rows; }
    // The label at the index, counted row by row from the top-left one (0).
    QRectF labelRectMm(int index) const;

    bool operator==(const LabelSheet &other) const;
    bool operator!=(const LabelSheet &other) const { return !(*this == other); }
};

// Why a sheet's numbers make no sheet that prints: each is told before anything is drawn.
enum class SheetProblem {
    NoLabels, // a column or row count below 1
    NoSize, // a label or a pitch of 0 mm or less, or a margin below 0
    LabelsOverlap, // a pitch smaller than the label
    OffThePaper, // the last column or row runs past the A4 sheet's edge
};
std::optional<SheetProblem> problemOf(const LabelSheet &sheet);

// The common A4 sheets offices buy, one row each of the table below.
enum class StandardSheet {
    Sheet2x7_99x38,
    Sheet2x8_99x34,
    Sheet3x7_70x42,
    Sheet3x8_70x36,
    Sheet3x8_70x37,
    Sheet3x10_70x30,
    Sheet3x11_70x25,
    Sheet2x4_105x74,
};

// A standard sheet as its maker gives it, in millimetres.
struct StandardSheetRow
{
    StandardSheet which;
    const char *product;
    int columns;
    int rows;
    double width;
    double height;
    double top;
    double left;
    double pitchX;
    double pitchY;
};

// The makers' own figures, in the order the labels dialog lists them. The 70 mm sheets have no
// gap between labels and no side margin.
inline constexpr std::array<StandardSheetRow, 8> kStandardSheets = {{
    // clang-format off
    // which                          product        cols rows width  height top    left  pitch x pitch y
    {StandardSheet::Sheet2x7_99x38,  "Avery L7163", 2,   7,   99.1,  38.1,  15.15, 4.65, 101.6,  38.1},
    {StandardSheet::Sheet2x8_99x34,  "Avery L7162", 2,   8,   99.1,  33.9,  12.9,  4.65, 101.6,  33.9},
    {StandardSheet::Sheet3x7_70x42,  "Avery 3652",  3,   7,   70,    42.3,  0.45,  0,    70,     42.3},
    {StandardSheet::Sheet3x8_70x36,  "Avery 3475",  3,   8,   70,    36,    4.5,   0,    70,     36},
    {StandardSheet::Sheet3x8_70x37,  "Avery 3474",  3,   8,   70,    37,    0.5,   0,    70,     37},
    {StandardSheet::Sheet3x10_70x30, "Avery 3489",  3,   10,  70,    29.7,  0,     0,    70,     29.7},
    {StandardSheet::Sheet3x11_70x25, "Avery 3421",  3,   11,  70,    25.4,  8.8,   0,    70,     25.4},
    {StandardSheet::Sheet2x4_105x74, "Avery 3427",  2,   4,   105,   74,    0.5,   0,    105,    74},
    // clang-format on
}};

constexpr bool standardSheetsInEnumOrder()
{
    for (std::size_t i = 0; i < kStandardSheets.size(); ++i) {
        if (kStandardSheets[i].which != StandardSheet(i))
            return false;
    }
    return true;
}
static_assert(standardSheetsInEnumOrder(), "one row a standard sheet, in the enum's order");

LabelSheet standardSheet(StandardSheet which);

// Whether the name is the sheet's key or its product, without regard to case or blanks around it;
// the product with or without its maker, "L7163" or "Avery L7163".
bool isNamed(const LabelSheet &sheet, const QString &name);

// The standard sheet of that name.
std::optional<LabelSheet> standardSheetNamed(const QString &name);

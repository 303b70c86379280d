#include "LabelSheet.h"

#include <QRegularExpression>

namespace {

// How far a computed edge may pass the paper's and still count as on it: the makers round their
// margins to a tenth of a millimetre.
constexpr double kEdgeToleranceMm = 0.05;

QString millimetres(double value)
{
    return QString::number(value, 'f', 1).remove(QRegularExpression(QStringLiteral("\\.0$")));
}

struct SheetRow
{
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

// The makers' own figures. The 70 mm sheets have no gap between labels and no side margin.
SheetRow rowOf(StandardSheet which)
{
    switch (which) {
    case StandardSheet::Sheet2x7_99x38:
        return {"Avery L7163", 2, 7, 99.1, 38.1, 15.15, 4.65, 101.6, 38.1};
    case StandardSheet::Sheet2x8_99x34:
        return {"Avery L7162", 2, 8, 99.1, 33.9, 12.9, 4.65, 101.6, 33.9};
    case StandardSheet::Sheet3x7_70x42:
        return {"Avery 3652", 3, 7, 70, 42.3, 0.45, 0, 70, 42.3};
    case StandardSheet::Sheet3x8_70x36:
        return {"Avery 3475", 3, 8, 70, 36, 4.5, 0, 70, 36};
    case StandardSheet::Sheet3x8_70x37:
        return {"Avery 3474", 3, 8, 70, 37, 0.5, 0, 70, 37};
    case StandardSheet::Sheet3x10_70x30:
        return {"Avery 3489", 3, 10, 70, 29.7, 0, 0, 70, 29.7};
    case StandardSheet::Sheet3x11_70x25:
        return {"Avery 3421", 3, 11, 70, 25.4, 8.8, 0, 70, 25.4};
    case StandardSheet::Sheet2x4_105x74:
        break;
    }
    return {"Avery 3427", 2, 4, 105, 74, 0.5, 0, 105, 74};
}

// "3x8-70x36": columns x rows - width x height, decimals with a point.
QString sizeKeyOf(const LabelSheet &sheet)
{
    return QStringLiteral("%1x%2-%3x%4")
        .arg(sheet.columns)
        .arg(sheet.rows)
        .arg(millimetres(sheet.widthMm), millimetres(sheet.heightMm));
}

} // namespace

QRectF LabelSheet::labelRectMm(int index) const
{
    const int column = columns > 0 ? index % columns : 0;
    const int row = columns > 0 ? index / columns : 0;
    return QRectF(leftMm + column * pitchXMm, topMm + row * pitchYMm, widthMm, heightMm);
}

bool LabelSheet::operator==(const LabelSheet &other) const
{
    return key == other.key && product == other.product && columns == other.columns
        && rows == other.rows && widthMm == other.widthMm && heightMm == other.heightMm
        && topMm == other.topMm && leftMm == other.leftMm && pitchXMm == other.pitchXMm
        && pitchYMm == other.pitchYMm;
}

std::optional<SheetProblem> problemOf(const LabelSheet &sheet)
{
    if (sheet.columns < 1 || sheet.rows < 1)
        return SheetProblem::NoLabels;
    if (!(sheet.widthMm > 0 && sheet.heightMm > 0 && sheet.pitchXMm > 0 && sheet.pitchYMm > 0
          && sheet.topMm >= 0 && sheet.leftMm >= 0))
        return SheetProblem::NoSize;
    if ((sheet.columns > 1 && sheet.pitchXMm < sheet.widthMm - kEdgeToleranceMm)
        || (sheet.rows > 1 && sheet.pitchYMm < sheet.heightMm - kEdgeToleranceMm))
        return SheetProblem::LabelsOverlap;
    const QRectF last = sheet.labelRectMm(sheet.labelsPerSheet() - 1);
    if (last.right() > LabelSheet::kPaperWidthMm + kEdgeToleranceMm
        || last.bottom() > LabelSheet::kPaperHeightMm + kEdgeToleranceMm)
        return SheetProblem::OffThePaper;
    return std::nullopt;
}

LabelSheet standardSheet(StandardSheet which)
{
    const SheetRow row = rowOf(which);
    LabelSheet sheet {QString(),   QString::fromLatin1(row.product),
                      row.columns, row.rows,
                      row.width,   row.height,
                      row.top,     row.left,
                      row.pitchX,  row.pitchY};
    sheet.key = sizeKeyOf(sheet);
    return sheet;
}

bool isNamed(const LabelSheet &sheet, const QString &name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return false;
    if (sheet.key.compare(wanted, Qt::CaseInsensitive) == 0
        || sheet.product.compare(wanted, Qt::CaseInsensitive) == 0)
        return true;
    const QString code = sheet.product.section(u' ', 1);
    return !code.isEmpty() && code.compare(wanted, Qt::CaseInsensitive) == 0;
}

std::optional<LabelSheet> standardSheetNamed(const QString &name)
{
    for (const StandardSheet which : kStandardSheets) {
        const LabelSheet sheet = standardSheet(which);
        if (isNamed(sheet, name))
            return sheet;
    }
    return std::nullopt;
}

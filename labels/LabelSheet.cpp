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
    const StandardSheetRow &row = kStandardSheets[std::size_t(which)];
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
    for (const StandardSheetRow &row : kStandardSheets) {
        const LabelSheet sheet = standardSheet(row.which);
        if (isNamed(sheet, name))
            return sheet;
    }
    return std::nullopt;
}

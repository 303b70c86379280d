#include "CalibrationDialog.h"

#include "app/texts/BustaTexts.h"
#include "app/texts/CalibrationTexts.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox *millimetreBox(const QString &name, double value, double maximum)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setLocale(QLocale(QLocale::Italian)); // a decimal comma, as the sheet writes it
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setRange(0, maximum);
    box->setSuffix(BustaTexts::kMmSuffix);
    box->setValue(value);
    return box;
}

} // namespace

CalibrationDialog::CalibrationDialog(const std::vector<CalibrationSheet::Cross> &crosses,
                                     const QSizeF &pageMm, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProvaDialog"));
    setWindowTitle(CalibrationTexts::kProvaTitle);
    auto *intro = new QLabel(CalibrationTexts::kProvaIntro);
    intro->setWordWrap(true);
    auto *grid = new QGridLayout;
    const QLocale italian(QLocale::Italian);
    for (std::size_t i = 0; i < crosses.size(); ++i) {
        const CalibrationSheet::Cross &cross = crosses[i];
        const int row = int(i) * 2;
        grid->addWidget(new QLabel(CalibrationTexts::kProvaCross.arg(
                            cross.block, italian.toString(cross.mm.x(), 'f', 1),
                            italian.toString(cross.mm.y(), 'f', 1))),
                        row, 0, 1, 4);
        auto *fromLeft
            = millimetreBox(QStringLiteral("ProvaX%1").arg(i + 1), cross.mm.x(), pageMm.width());
        auto *fromTop
            = millimetreBox(QStringLiteral("ProvaY%1").arg(i + 1), cross.mm.y(), pageMm.height());
        grid->addWidget(new QLabel(CalibrationTexts::kProvaFromLeft), row + 1, 0);
        grid->addWidget(fromLeft, row + 1, 1);
        grid->addWidget(new QLabel(CalibrationTexts::kProvaFromTop), row + 1, 2);
        grid->addWidget(fromTop, row + 1, 3);
        m_boxes.emplace_back(fromLeft, fromTop);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_savePdf = buttons->addButton(CalibrationTexts::kProvaSavePdf, QDialogButtonBox::ActionRole);
    m_savePdf->setObjectName(QStringLiteral("ProvaPdfBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

std::vector<QPointF> CalibrationDialog::measured() const
{
    std::vector<QPointF> points;
    for (const auto &[fromLeft, fromTop] : m_boxes)
        points.emplace_back(fromLeft->value(), fromTop->value());
    return points;
}

void CalibrationDialog::setMeasured(std::size_t cross, const QPointF &mm)
{
    m_boxes.at(cross).first->setValue(mm.x());
    m_boxes.at(cross).second->setValue(mm.y());
}

#include "CalibrationDialog.h"

#include "app/texts/CalibrationTexts.h"
#include "app/widgets/ScreenPlacement.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Millimetres with one decimal after a comma or a dot, as a ruler is read and as either keyboard
// habit types it; nothing for an empty or unfinished box.
std::optional<double> millimetres(const QLineEdit *box)
{
    QString text = box->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString shown(double mm)
{
    return QLocale(QLocale::Italian).toString(mm, 'f', 1);
}

} // namespace

CalibrationDialog::CalibrationDialog(const std::vector<CalibrationSheet::Cross> &crosses,
                                     const Offsets &current, QWidget *parent)
    : QDialog(parent), m_crosses(crosses), m_current(current)
{
    setObjectName(QStringLiteral("ProvaDialog"));
    setWindowTitle(CalibrationTexts::kProvaTitle);
    auto *intro = new QLabel(CalibrationTexts::kProvaIntro);
    intro->setWordWrap(true);
    auto *grid = new QGridLayout;
    for (std::size_t i = 0; i < m_crosses.size(); ++i) {
        const CalibrationSheet::Cross &cross = m_crosses[i];
        const int row = int(i) * 2;
        const QString block = cross.block == CalibrationSheet::Block::Addressee
            ? CalibrationTexts::kSheetAddressee
            : CalibrationTexts::kSheetSender;
        grid->addWidget(new QLabel(CalibrationTexts::kProvaCross.arg(block, shown(cross.mm.x()),
                                                                     shown(cross.mm.y()))),
                        row, 0, 1, 4);
        QLineEdit *fromLeft = addBox(QStringLiteral("ProvaX%1").arg(i + 1), false);
        QLineEdit *fromTop = addBox(QStringLiteral("ProvaY%1").arg(i + 1), false);
        grid->addWidget(new QLabel(CalibrationTexts::kProvaFromLeft), row + 1, 0);
        grid->addWidget(fromLeft, row + 1, 1);
        grid->addWidget(new QLabel(CalibrationTexts::kProvaFromTop), row + 1, 2);
        grid->addWidget(fromTop, row + 1, 3);
        m_distances.push_back(fromLeft);
        m_distances.push_back(fromTop);
    }
    auto *folds = new QGroupBox(CalibrationTexts::kProvaFoldGroup);
    auto *foldRow = new QGridLayout(folds);
    m_foldAcross = addBox(QStringLiteral("ProvaPiegaOrizzontale"), true);
    m_foldDown = addBox(QStringLiteral("ProvaPiegaVerticale"), true);
    foldRow->addWidget(new QLabel(CalibrationTexts::kProvaFoldAcross), 0, 0);
    foldRow->addWidget(m_foldAcross, 0, 1);
    foldRow->addWidget(new QLabel(CalibrationTexts::kProvaFoldDown), 0, 2);
    foldRow->addWidget(m_foldDown, 0, 3);
    m_result = new QLabel;
    m_result->setObjectName(QStringLiteral("ProvaRisultato"));
    m_result->setWordWrap(true);

    auto *buttons = new QDialogButtonBox;
    m_save = buttons->addButton(CalibrationTexts::kProvaSave, QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("ProvaSalvaBtn"));
    m_save->setDefault(true);
    buttons->addButton(CalibrationTexts::kProvaCancel, QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("ProvaAnnullaBtn"));
    QPushButton *savePdf
        = buttons->addButton(CalibrationTexts::kProvaSavePdf, QDialogButtonBox::ActionRole);
    savePdf->setObjectName(QStringLiteral("ProvaPdfBtn"));
    connect(savePdf, &QPushButton::clicked, this, &CalibrationDialog::savePdfPressed);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (offsets())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins({});
    bodyLayout->addWidget(intro);
    bodyLayout->addLayout(grid);
    bodyLayout->addWidget(folds);
    bodyLayout->addWidget(m_result);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scrollingBody(body), 1);
    layout->addWidget(buttons);
    showResult();
    if (!m_distances.empty())
        m_distances.front()->setFocus();
    fitOnScreen(*this, parent);
}

QLineEdit *CalibrationDialog::addBox(const QString &name, bool signedReading)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    // Up to three digits and one decimal; a fold reading may be negative.
    const QString pattern = signedReading ? QStringLiteral("[-+]?\\d{0,2}([.,]\\d?)?")
                                          : QStringLiteral("\\d{0,3}([.,]\\d?)?");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->setMaximumWidth(70);
    connect(box, &QLineEdit::textChanged, this, &CalibrationDialog::showResult);
    return box;
}

std::optional<Offsets> CalibrationDialog::offsets() const
{
    std::vector<double> distances;
    for (const QLineEdit *box : m_distances) {
        if (const auto mm = millimetres(box))
            distances.push_back(*mm);
    }
    if (distances.size() == 4 && m_distances.size() == 4)
        return Calibration::corrected(
            m_current, m_crosses,
            {QPointF(distances[0], distances[1]), QPointF(distances[2], distances[3])});
    const auto across = millimetres(m_foldAcross);
    const auto down = millimetres(m_foldDown);
    if (across && down)
        return Calibration::corrected(m_current, Calibration::FoldReadings {*across, *down});
    return std::nullopt;
}

void CalibrationDialog::showResult()
{
    const std::optional<Offsets> result = offsets();
    m_save->setEnabled(result.has_value());
    if (!result) {
        m_result->setText(CalibrationTexts::kProvaWaiting);
        return;
    }
    const Offsets &o = *result;
    QString text = CalibrationTexts::kProvaResult.arg(o[Offset::AddresseeDown])
                       .arg(o[Offset::AddresseeRight])
                       .arg(o[Offset::SenderDown])
                       .arg(o[Offset::SenderRight]);
    for (const OffsetRow &row : kOffsetRows) {
        const qint32 value = o[row.offset];
        if (value < row.minimum || value > row.maximum)
            text += QLatin1Char(' ')
                + CalibrationTexts::kOffsetOutOfRange.arg(
                    CalibrationTexts::kOffsetNames[indexOf(row.offset)], QString::number(value),
                    QString::number(row.minimum), QString::number(row.maximum));
    }
    m_result->setText(text);
}

#include "BustaDialog.h"

#include "app/texts/BustaTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct TurnChoice
{
    PageTurn turn;
    const QString &text;
    const QString &sentence;
    const char *name;
};

const TurnChoice kTurnChoices[] = {
    {PageTurn::Printer, BustaTexts::kTurnPrinter, BustaTexts::kTurnPrinterSentence,
     "RotazioneStampante"},
    {PageTurn::Left, BustaTexts::kTurnLeft, BustaTexts::kTurnLeftSentence, "RotazioneSinistra"},
    {PageTurn::Right, BustaTexts::kTurnRight, BustaTexts::kTurnRightSentence, "RotazioneDestra"},
};

QSpinBox *millimetreBox(const char *name, int minimum, int maximum, int value)
{
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setSuffix(BustaTexts::kMmSuffix);
    box->setValue(value >= minimum && value <= maximum ? value : (minimum + maximum) / 2);
    return box;
}

} // namespace

// The sheet as it goes into the printer, its top edge first, with the two blocks where the turn
// puts them; for the printer's own turn, as most drivers turn it, and dashed the sender's corner
// that some others give.
class TurnPicture : public QWidget
{
public:
    explicit TurnPicture(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("RotazioneFigura"));
        setFixedSize(90, 120);
    }
    void setTurn(PageTurn turn)
    {
        m_turn = turn;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF sheet(20, 22, 50, 90);
        painter.fillRect(sheet, Qt::white);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(sheet);
        // The arrow of the feed, over the edge that goes in first.
        painter.drawLine(QPointF(45, 18), QPointF(45, 4));
        painter.drawLine(QPointF(45, 4), QPointF(41, 9));
        painter.drawLine(QPointF(45, 4), QPointF(49, 9));
        painter.drawText(QRectF(50, 2, 40, 14), Qt::AlignLeft, BustaTexts::kFeedDirection);
        // The addressee, turned with the page: towards the top right, or the bottom left.
        const QRectF addressee
            = m_turn == PageTurn::Right ? QRectF(32, 67, 12, 30) : QRectF(46, 35, 12, 30);
        painter.fillRect(addressee, Qt::darkGray);
        const QRectF bottomLeft(sheet.left() + 4, sheet.bottom() - 26, 8, 22);
        const QRectF topRight(sheet.right() - 12, sheet.top() + 4, 8, 22);
        painter.fillRect(m_turn == PageTurn::Right ? topRight : bottomLeft, Qt::black);
        if (m_turn == PageTurn::Printer) {
            painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
            painter.drawRect(topRight);
        }
    }

private:
    PageTurn m_turn = PageTurn::Printer;
};

BustaDialog::BustaDialog(const CupsQueue::Printers &printers, const QString &chosen,
                         FormatOf formatOf, QWidget *parent)
    : QDialog(parent), m_formatOf(std::move(formatOf))
{
    setObjectName(QStringLiteral("BustaDialog"));
    setWindowTitle(BustaTexts::kBustaTitle);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    const EnvelopeFormat format = m_formatOf(chosen);
    layout->addWidget(buildPrinters(printers, chosen));
    layout->addWidget(buildFormats(format));
    layout->addWidget(buildTurns(format.turn));
    layout->addWidget(buttons);
    showChoice();
    connect(m_printers, &QListWidget::currentRowChanged, this, [this] {
        showFormat(m_formatOf(printer()));
        emit printerChanged(printer());
    });
    m_printers->setFocus();
}

QWidget *BustaDialog::buildPrinters(const CupsQueue::Printers &printers, const QString &chosen)
{
    auto *group = new QGroupBox(BustaTexts::kPrinterGroup);
    m_printers = new QListWidget;
    m_printers->setObjectName(QStringLiteral("Stampanti"));
    const auto add = [this](const QString &text, const QString &name) {
        auto *item = new QListWidgetItem(text, m_printers);
        item->setData(Qt::UserRole, name);
    };
    add(BustaTexts::kSystemDefaultPrinter, QString());
    bool chosenListed = chosen.isEmpty();
    for (const QString &name : printers.names) {
        add(name == printers.defaultName ? BustaTexts::kDefaultPrinterMark.arg(name) : name, name);
        chosenListed = chosenListed || name.compare(chosen, Qt::CaseInsensitive) == 0;
    }
    // Kept where the user can see it and choose another; the print says that it has gone.
    if (!chosenListed)
        add(BustaTexts::kMissingPrinterMark.arg(chosen), chosen);
    for (int row = 0; row < m_printers->count(); ++row) {
        if (m_printers->item(row)
                ->data(Qt::UserRole)
                .toString()
                .compare(chosen, Qt::CaseInsensitive)
            == 0)
            m_printers->setCurrentRow(row);
    }
    // Every printer in sight without a scroll bar, up to a handful.
    const int rows = std::min(m_printers->count(), 6);
    m_printers->setFixedHeight(m_printers->sizeHintForRow(0) * rows + 2 * m_printers->frameWidth());
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_printers);
    return group;
}

QString BustaDialog::printer() const
{
    const QListWidgetItem *item = m_printers->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void BustaDialog::showFormat(const EnvelopeFormat &format)
{
    if (QAbstractButton *paper = m_papers->button(int(format.paper)))
        paper->setChecked(true);
    if (QAbstractButton *turn = m_turns->button(int(format.turn)))
        turn->setChecked(true);
    if (format.paper == PaperFormat::Custom) {
        m_width->setValue(format.widthMm);
        m_height->setValue(format.heightMm);
    }
    m_capitals->setChecked(format.capitals);
    showChoice();
}

QWidget *BustaDialog::buildFormats(const EnvelopeFormat &format)
{
    auto *group = new QGroupBox(BustaTexts::kFormatGroup);
    auto *grid = new QGridLayout(group);
    m_papers = new QButtonGroup(this);
    for (const PaperFormatRow &row : kPaperFormats) {
        auto *button = new QRadioButton(QString::fromUtf8(row.choice));
        button->setObjectName(QLatin1String(row.objectName));
        button->setChecked(row.paper == format.paper);
        m_papers->addButton(button, int(row.paper));
        grid->addWidget(button, grid->rowCount(), 0, 1, 4);
    }
    m_width = millimetreBox("Larghezza", EnvelopeFormat::kMinWidthMm, EnvelopeFormat::kMaxWidthMm,
                            format.widthMm);
    m_height = millimetreBox("Altezza", EnvelopeFormat::kMinHeightMm, EnvelopeFormat::kMaxHeightMm,
                             format.heightMm);
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(BustaTexts::kCustomWidth), row, 0);
    grid->addWidget(m_width, row, 1);
    grid->addWidget(new QLabel(BustaTexts::kCustomHeight), row, 2);
    grid->addWidget(m_height, row, 3);
    m_capitals = new QCheckBox(BustaTexts::kCapitals);
    m_capitals->setObjectName(QStringLiteral("MaiuscoloBox"));
    m_capitals->setToolTip(BustaTexts::kCapitalsHint);
    m_capitals->setChecked(format.capitals);
    grid->addWidget(m_capitals, grid->rowCount(), 0, 1, 4);
    connect(m_papers, &QButtonGroup::idClicked, this, &BustaDialog::showChoice);
    return group;
}

QWidget *BustaDialog::buildTurns(PageTurn turn)
{
    auto *group = new QGroupBox(BustaTexts::kTurnGroup);
    auto *row = new QHBoxLayout(group);
    auto *choices = new QVBoxLayout;
    m_turns = new QButtonGroup(this);
    for (const TurnChoice &choice : kTurnChoices) {
        auto *button = new QRadioButton(choice.text);
        button->setObjectName(QLatin1String(choice.name));
        button->setChecked(choice.turn == turn);
        m_turns->addButton(button, int(choice.turn));
        choices->addWidget(button);
    }
    m_sentence = new QLabel;
    m_sentence->setObjectName(QStringLiteral("RotazioneFrase"));
    m_sentence->setWordWrap(true);
    m_sentence->setMinimumWidth(260);
    choices->addWidget(m_sentence);
    row->addLayout(choices, 1);
    m_picture = new TurnPicture;
    row->addWidget(m_picture, 0, Qt::AlignTop);
    connect(m_turns, &QButtonGroup::idClicked, this, &BustaDialog::showChoice);
    return group;
}

void BustaDialog::showChoice()
{
    const EnvelopeFormat chosen = format();
    const bool custom = chosen.paper == PaperFormat::Custom;
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    for (const TurnChoice &choice : kTurnChoices) {
        if (choice.turn == chosen.turn)
            m_sentence->setText(choice.sentence);
    }
    m_picture->setTurn(chosen.turn);
}

EnvelopeFormat BustaDialog::format() const
{
    EnvelopeFormat chosen;
    chosen.paper = PaperFormat(m_papers->checkedId());
    chosen.turn = PageTurn(m_turns->checkedId());
    chosen.capitals = m_capitals->isChecked();
    if (chosen.paper == PaperFormat::Custom) {
        chosen.widthMm = m_width->value();
        chosen.heightMm = m_height->value();
    }
    return chosen;
}

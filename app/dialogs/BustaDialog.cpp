#include "BustaDialog.h"

#include "app/texts/BustaTexts.h"
#include "app/widgets/ScreenPlacement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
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
// puts them; for the printer's own turn on a printer that does not say which way its driver
// turns, anticlockwise and dashed the sender's corner of the other way.
class TurnPicture : public QWidget
{
public:
    explicit TurnPicture(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("RotazioneFigura"));
        setFixedSize(90, 120);
    }
    // The turn chosen and, when the printer says, the quarter turn it comes to on that printer.
    void setTurn(PageTurn turn, std::optional<PageTurn> onThisPrinter)
    {
        m_turn = onThisPrinter.value_or(turn);
        m_bothWays = turn == PageTurn::Printer && !onThisPrinter;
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
        if (m_bothWays) {
            painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
            painter.drawRect(topRight);
        }
    }

private:
    PageTurn m_turn = PageTurn::Printer;
    bool m_bothWays = true;
};

BustaDialog::BustaDialog(const CupsQueue::Printers &printers, const QString &chosen,
                         FormatOf formatOf, CapabilitiesOf capabilitiesOf, QWidget *parent)
    : QDialog(parent), m_formatOf(std::move(formatOf)), m_capabilitiesOf(std::move(capabilitiesOf))
{
    setObjectName(QStringLiteral("BustaDialog"));
    setWindowTitle(BustaTexts::kBustaTitle);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The program's own dialog speaks Italian whatever the desktop's language.
    buttons->button(QDialogButtonBox::Cancel)->setText(BustaTexts::kCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const EnvelopeFormat format = m_formatOf(chosen);
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins({});
    bodyLayout->addWidget(buildPrinters(printers, chosen));
    bodyLayout->addWidget(buildFormats(format));
    bodyLayout->addWidget(buildTurns(format.turn));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scrollingBody(body), 1);
    layout->addWidget(buttons);
    showPrinter(format.tray);
    connect(m_printers, &QListWidget::currentRowChanged, this, [this] {
        const EnvelopeFormat shown = m_formatOf(printer());
        showPrinter(shown.tray);
        showFormat(shown);
        emit printerChanged(printer());
    });
    m_printers->setFocus();
    fitOnScreen(*this, parent);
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
    m_trays = new QComboBox;
    m_trays->setObjectName(QStringLiteral("Alimentazione"));
    auto *trayLabel = new QLabel(BustaTexts::kTrayLabel);
    trayLabel->setBuddy(m_trays);
    const int trayRow = grid->rowCount();
    grid->addWidget(trayLabel, trayRow, 0);
    grid->addWidget(m_trays, trayRow, 1, 1, 3);
    connect(m_papers, &QButtonGroup::idClicked, this, &BustaDialog::showChoice);
    for (QSpinBox *size : {m_width, m_height})
        connect(size, &QSpinBox::valueChanged, this, &BustaDialog::showPapers);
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

// What the printer under the cursor has: its trays, with the one of its profile chosen, and the
// marks of the papers it lacks.
void BustaDialog::showPrinter(const QString &tray)
{
    m_has = m_capabilitiesOf ? m_capabilitiesOf(printer()) : std::nullopt;
    m_trays->clear();
    m_trays->addItem(BustaTexts::kTrayAutomatic, QString());
    if (m_has) {
        for (const InputTray &each : m_has->trays)
            m_trays->addItem(each.words, QString::fromLatin1(each.source));
    }
    m_trays->setCurrentIndex(std::max(0, m_trays->findData(tray)));
    showChoice();
}

void BustaDialog::showPapers()
{
    EnvelopeFormat paper = format();
    for (const PaperFormatRow &row : kPaperFormats) {
        paper.paper = row.paper;
        const bool lacking
            = m_has && (!m_has->media.empty() || m_has->custom) && !m_has->takes(paper);
        m_papers->button(int(row.paper))
            ->setText(QString::fromUtf8(row.choice)
                      + (lacking ? BustaTexts::kPaperMissingMark : QString()));
    }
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
    // Where the sender lands on this printer: its driver's turn, when it says which.
    if (chosen.turn == PageTurn::Printer && m_has)
        m_sentence->setText(m_has->landscape == LandscapeTurn::Anticlockwise
                                ? BustaTexts::kTurnPrinterAnticlockwise
                                : BustaTexts::kTurnPrinterClockwise);
    m_picture->setTurn(chosen.turn,
                       m_has ? std::optional(m_has->effectiveTurn(chosen.turn)) : std::nullopt);
    showPapers();
}

EnvelopeFormat BustaDialog::format() const
{
    EnvelopeFormat chosen;
    chosen.paper = PaperFormat(m_papers->checkedId());
    chosen.turn = PageTurn(m_turns->checkedId());
    chosen.capitals = m_capitals->isChecked();
    chosen.tray = m_trays->currentData().toString();
    if (chosen.paper == PaperFormat::Custom) {
        chosen.widthMm = m_width->value();
        chosen.heightMm = m_height->value();
    }
    return chosen;
}

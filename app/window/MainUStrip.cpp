// The strip of controls below the archive list: the archive search, the envelope's preview,
// format and calibration sheet, and the menu of further commands.
#include "MainU.h"

#include "ExchangeMenu.h"

#include "app/texts/PreviewTexts.h"
#include "app/texts/StripTexts.h"
#include "app/widgets/DoubleClickGuard.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

QFont boldFont(QFont font)
{
    font.setBold(true);
    return font;
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

QPushButton *TMainFM::addStripButton(const char *name, const QString &text, int left, int width,
                                     const QString &hint)
{
    QPushButton *button = addButton(name, text, {left, 474, width, 26}, hint);
    button->setFocusPolicy(Qt::StrongFocus); // the strip is reached by Tab, after the offsets
    return button;
}

void TMainFM::buildStrip()
{
    QLabel *caption = addLabel(this, "CercaLabel", StripTexts::kCercaCaption, {4, 480});
    caption->setFont(boldFont(font()));
    setColour(caption, QPalette::WindowText, Qt::white);
    caption->adjustSize();

    m_cercaEdit = new QLineEdit(this);
    m_cercaEdit->setObjectName(QStringLiteral("CercaEdit"));
    m_cercaEdit->setGeometry(40, 476, 150, 21);
    m_cercaEdit->setToolTip(StripTexts::kCercaHint);
    m_cercaEdit->setAccessibleName(StripTexts::kCercaHint);
    m_cercaEdit->setFont(boldFont(font()));
    setColour(m_cercaEdit, QPalette::Text, Qt::black);
    setColour(m_cercaEdit, QPalette::Base, Qt::white);

    m_anteprimaBtn = addStripButton("AnteprimaBtn", StripTexts::kAnteprimaCaption, 198, 75,
                                    StripTexts::kAnteprimaHint);
    m_bustaBtn
        = addStripButton("BustaBtn", StripTexts::kBustaCaption, 277, 75, StripTexts::kBustaHint);
    m_provaBtn
        = addStripButton("ProvaBtn", StripTexts::kProvaCaption, 356, 75, StripTexts::kProvaHint);
    m_altroBtn
        = addStripButton("AltroBtn", StripTexts::kAltroCaption, 435, 70, StripTexts::kAltroHint);
    m_altroMenu = new QMenu(m_altroBtn);
    m_altroMenu->setObjectName(QStringLiteral("AltroMenu"));
    m_altroBtn->setMenu(m_altroMenu);

    // After every control of the window above it, and back to the first name line.
    QWidget *previous = m_alignmentBoxes[3];
    for (QWidget *next : std::initializer_list<QWidget *> {m_cercaEdit, m_anteprimaBtn, m_bustaBtn,
                                                           m_provaBtn, m_altroBtn}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    connectStrip();
}

void TMainFM::connectStrip()
{
    const auto guarded = [this](void (TMainFM::*handler)()) {
        return [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); };
    };
    connect(m_bustaBtn, &QPushButton::clicked, this, guarded(&TMainFM::BustaBtnClick));
    connect(m_anteprimaBtn, &QPushButton::clicked, this, guarded(&TMainFM::AnteprimaBtnClick));
    new DoubleClickGuard(m_provaBtn); // a double click prints one sheet
    connect(m_provaBtn, &QPushButton::clicked, this, guarded(&TMainFM::ProvaBtnClick));
    QAction *savePdf = m_altroMenu->addAction(PreviewTexts::kSavePdf);
    savePdf->setObjectName(QStringLiteral("SalvaPdfAction"));
    connect(savePdf, &QAction::triggered, this, guarded(&TMainFM::SalvaPdfClick));
    // The preview follows every box of the pair and every offset as it changes.
    for (QLineEdit *edit : m_boxes)
        connect(edit, &QLineEdit::textChanged, this, &TMainFM::refreshPreview);
    for (QLineEdit *edit : m_alignmentBoxes)
        connect(edit, &QLineEdit::textChanged, this, &TMainFM::refreshPreview);
}

void TMainFM::buildExchangeMenu()
{
    ExchangeMenu::Window window;
    window.widget = this;
    window.boxes = [this] { return boxes(); };
    window.selectedRecords = [this] { return selectedRecords(); };
    window.printSelected = [this] { StampaBtnClick(); };
    // The list shows the new lines: the whole list again, the search box emptied.
    window.listChanged = [this] {
        if (!m_cercaEdit->text().isEmpty())
            m_cercaEdit->clear();
        else
            MostraBtnClick();
    };
    window.guarded = [this](const std::function<void()> &command) { runGuarded(command); };
    window.settingsFiles = [this] { return m_alignmentStore.location().keptFiles(); };
    new ExchangeMenu(*m_altroMenu, m_archive, m_exchangeDialogs, std::move(window), m_prompts);
}

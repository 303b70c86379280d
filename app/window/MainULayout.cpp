// How the main window looks: its controls, their places, colours and keyboard order (their texts
// are in MainTexts.h).
#include "MainU.h"

#include "ArchiveListModel.h"
#include "ArchiveListView.h"
#include "app/texts/MainTexts.h"
#include "app/widgets/EtchedGroupBox.h"
#include "app/widgets/ScreenPlacement.h"
#include "app/widgets/UpDownSpinner.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

const QColor kWindowGrey(128, 128, 128);
const QColor kCaptionRed(255, 0, 0);
const QColor kNavy(0, 0, 128);
// The button face of the classic light desktop: the list's background where the desktop's own
// face is too dark for navy text.
const QColor kLightButtonFace(240, 240, 240);
// The contrast that text needs on its background to read well (the WCAG's figure for body text).
constexpr double kReadableContrast = 4.5;
// The design's client area of 516 x 471 and 34 pixels below the list for the strip.
const QSize kOuterSize(524, 539);
const QSize kClientSize(516, 505); // the outer size less a thin frame and the title bar

QFont boldFont(QFont font)
{
    font.setBold(true);
    return font;
}

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The desktop's button face under the list's navy text, unless a dark desktop makes it
// unreadable there.
QColor listBackground(const QColor &desktopButtonFace)
{
    return contrastRatio(kNavy, desktopButtonFace) >= kReadableContrast ? desktopButtonFace
                                                                        : kLightButtonFace;
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// The alignment's two titles: bold and red, sized for the bold text.
QLabel *redTitle(QLabel *label)
{
    label->setFont(boldFont(label->font()));
    setColour(label, QPalette::WindowText, kCaptionRed);
    label->adjustSize();
    return label;
}

void whiteCaption(QLabel *label)
{
    setColour(label, QPalette::WindowText, Qt::white);
}

} // namespace

void TMainFM::buildControls()
{
    setObjectName(QStringLiteral("MainFM"));
    setWindowTitle(MainTexts::kCaption);
    QFont base(QStringLiteral("Liberation Sans"));
    base.setStyleHint(QFont::SansSerif);
    base.setPixelSize(11);
    // Every text the window shows is Latin (the archive's code page holds nothing else), which
    // needs no shaping; without it a screenful of list lines paints in half the time. Like the
    // classic desktop controls, the window then sets its texts without kerning.
    base.setStyleStrategy(QFont::PreferNoShaping);
    setFont(base);
    setColour(this, QPalette::Window, kWindowGrey);
    setAutoFillBackground(true);

    buildAddressee();
    buildSender();
    buildButtons();
    buildList();
    buildAlignment();
    buildTabOrder();
    buildStrip();

    resize(kClientSize);
    move(centredTopLeft(screen()->availableGeometry(), kOuterSize));
}

QLineEdit *TMainFM::addBox(QWidget *parent, Field field, const QRect &geometry,
                           const QString &spokenName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(fieldKey(field)));
    edit->setAccessibleName(spokenName);
    edit->setGeometry(geometry);
    edit->setMaxLength(capacityOf(field));
    edit->setFont(boldFont(font()));
    setColour(edit, QPalette::Text, Qt::black);
    setColour(edit, QPalette::Base, Qt::white);
    m_boxes[size_t(AddressFields::indexOf(field))] = edit;
    return edit;
}

QLabel *TMainFM::addLabel(QWidget *parent, const char *name, const QString &text, const QPoint &at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    label->adjustSize();
    return label;
}

QGroupBox *TMainFM::addGroup(const char *name, const QString &title, const QRect &geometry,
                             const QColor &titleColour)
{
    auto *group = new EtchedGroupBox(title, this);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(geometry);
    group->setFont(boldFont(font()));
    setColour(group, QPalette::WindowText, titleColour);
    return group;
}

void TMainFM::buildAddressee()
{
    QGroupBox *g = addGroup("GroupBox2", MainTexts::kAddresseeTitle, {8, 8, 345, 169}, kCaptionRed);
    addBox(g, Field::INTEST1, {8, 16, 330, 21}, MainTexts::kINTEST1Name);
    addBox(g, Field::INTEST2, {8, 40, 330, 21}, MainTexts::kINTEST2Name);
    addLabel(g, "Label1", MainTexts::kAddresseeStreet, {16, 80});
    addBox(g, Field::VIADEST, {56, 72, 281, 21}, MainTexts::kVIADESTName);
    addLabel(g, "Label2", MainTexts::kAddresseeCity, {16, 104});
    addBox(g, Field::CITTADEST, {72, 96, 265, 21}, MainTexts::kCITTADESTName);
    addLabel(g, "Label3", MainTexts::kAddresseePostalCode, {16, 136});
    addBox(g, Field::CAPDEST, {48, 128, 57, 21}, MainTexts::kCAPDESTName);
    addLabel(g, "Label8", MainTexts::kAddresseeProvince, {128, 136});
    addBox(g, Field::PROV, {176, 128, 161, 21}, MainTexts::kPROVName);
}

void TMainFM::buildSender()
{
    QGroupBox *g = addGroup("GroupBox1", MainTexts::kSenderTitle, {0, 192, 249, 129}, Qt::white);
    addBox(g, Field::MITT1, {8, 16, 233, 21}, MainTexts::kMITT1Name);
    addBox(g, Field::MITT2, {8, 40, 233, 21}, MainTexts::kMITT2Name);
    addLabel(g, "Label5", MainTexts::kSenderStreet, {16, 72});
    addBox(g, Field::VIA, {40, 64, 201, 21}, MainTexts::kVIAName);
    addLabel(g, "Label6", MainTexts::kSenderPostalCode, {24, 88});
    addBox(g, Field::CAP, {8, 104, 57, 21}, MainTexts::kCAPName);
    addLabel(g, "Label7", MainTexts::kSenderTown, {128, 88});
    addBox(g, Field::LOCAL, {88, 104, 153, 21}, MainTexts::kLOCALName);
}

QPushButton *TMainFM::addButton(const char *name, const QString &text, const QRect &geometry,
                                const QString &hint)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(boldFont(font()));
    button->setToolTip(hint);
    // Enter presses the button that has the focus, as Space does: outside a dialog a button
    // answers Enter only when it is an auto-default one.
    button->setAutoDefault(true);
    button->setFocusPolicy(Qt::ClickFocus); // only STAMPA is reached by Tab
    return button;
}

void TMainFM::buildButtons()
{
    m_stampaBtn = addButton("StampaBtn", MainTexts::kStampaCaption, {262, 200, 243, 25}, {});
    m_stampaBtn->setFocusPolicy(Qt::StrongFocus);
    m_infoBtn
        = addButton("INFOBTN", MainTexts::kHelpCaption, {262, 229, 75, 26}, MainTexts::kHelpHint);
    m_mostraBtn = addButton("MostraBtn", MainTexts::kMostraCaption, {262, 261, 75, 26},
                            MainTexts::kMostraHint);
    m_salvaBtn = addButton("SalvaBtn", MainTexts::kSalvaCaption, {262, 293, 75, 26},
                           MainTexts::kSalvaHint);
    m_modificaBtn = addButton("ModificaBtn", MainTexts::kModificaCaption, {430, 229, 75, 26},
                              MainTexts::kModificaHint);
    m_cancellaBtn = addButton("Cancellabtn", MainTexts::kCancellaCaption, {430, 261, 75, 26},
                              MainTexts::kCancellaHint);
    m_chiudiBtn = addButton("ChiudiBtn", MainTexts::kChiudiCaption, {430, 293, 75, 26}, {});
    m_resetBtn = addButton("ResetBtn", MainTexts::kResetCaption, {360, 170, 70, 17}, {});
    m_salvaallBtn = addButton("Salvaallbtn", MainTexts::kSalvaAlignmentCaption, {434, 170, 70, 17},
                              MainTexts::kSalvaAlignmentHint);
}

void TMainFM::buildList()
{
    m_list = new ArchiveListView(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setAccessibleName(MainTexts::kListName);
    m_list->setGeometry(0, 328, 505, 139);
    m_list->setFont(boldFont(font()));
    setColour(m_list, QPalette::Base, listBackground(palette().color(QPalette::Button)));
    setColour(m_list, QPalette::Text, kNavy);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setTextElideMode(Qt::ElideNone);
    m_listModel = new ArchiveListModel(m_commands, m_list);
    m_list->setModel(m_listModel);
}

QLineEdit *TMainFM::addAlignmentBox(Offset offset, const QString &text, int top,
                                    const QString &spokenName)
{
    const int number = int(indexOf(offset)) + 1;
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Edit%1").arg(number));
    edit->setAccessibleName(spokenName);
    edit->setGeometry(360, top, 30, 21);
    edit->setReadOnly(true);
    edit->setFont(boldFont(font()));
    edit->setText(text); // laid out once, in its own font
    // The box keeps the text colour the desktop pairs with a box's background (the classic
    // window-text colour). The colour of the window's own texts is meant for the window's
    // background: on a desktop with dark windows and light boxes it was light on white.
    auto *spinner = new UpDownSpinner(edit, rowOf(offset).minimum, rowOf(offset).maximum, this);
    spinner->setObjectName(QStringLiteral("UpDown%1").arg(number));
    spinner->setGeometry(390, top, 16, 21);
    m_alignmentBoxes[size_t(number - 1)] = edit;
    return edit;
}

void TMainFM::buildAlignment()
{
    QLabel *title
        = redTitle(addLabel(this, "Label10", MainTexts::kAddresseeAlignmentTitle, {360, 8}));
    title->setGeometry(360, 8, 137, 13);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addAlignmentBox(Offset::AddresseeDown, QStringLiteral("120"), 33, MainTexts::kEdit1Name)
        ->setFocusPolicy(Qt::ClickFocus);
    whiteCaption(addLabel(this, "Label4", MainTexts::kVerticalCorrection, {408, 36}));
    addAlignmentBox(Offset::AddresseeRight, QStringLiteral("20"), 57, MainTexts::kEdit2Name)
        ->setFocusPolicy(Qt::ClickFocus);
    whiteCaption(addLabel(this, "Label9", MainTexts::kHorizontalCorrection, {408, 58}));
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Panel2"));
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setGeometry(360, 83, 137, 7);
    redTitle(addLabel(this, "Label11", MainTexts::kSenderAlignmentTitle, {360, 92}));
    addAlignmentBox(Offset::SenderDown, QStringLiteral("0"), 112, MainTexts::kEdit3Name);
    whiteCaption(addLabel(this, "Label12", MainTexts::kVerticalCorrection, {408, 118}));
    addAlignmentBox(Offset::SenderRight, QStringLiteral("0"), 136, MainTexts::kEdit4Name);
    whiteCaption(addLabel(this, "Label13", MainTexts::kHorizontalCorrection, {408, 142}));
}

void TMainFM::buildTabOrder()
{
    const Field order[] = {Field::INTEST1, Field::INTEST2, Field::VIADEST, Field::CITTADEST,
                           Field::CAPDEST, Field::PROV,    Field::MITT1,   Field::MITT2,
                           Field::VIA,     Field::CAP,     Field::LOCAL};
    QWidget *previous = nullptr;
    const auto chain = [&previous](QWidget *next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (const Field field : order)
        chain(box(field));
    chain(m_stampaBtn);
    chain(m_list);
    chain(m_alignmentBoxes[2]);
    chain(m_alignmentBoxes[3]);
}

// The controls have fixed places: maximised, the window would only add an empty grey area around
// them. It stays as it was; its frame can still be dragged larger.
void TMainFM::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

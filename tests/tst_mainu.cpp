/*
 * Tests the main window as a user first meets it: its place, colours, fonts and controls, the ways
 * through it by keyboard and screen reader, the alignment boxes, and STAMPA without names. A new
 * MainWindowFixture is made for every test row and holds the window, its data folder and the
 * recorded prompts. The tests reach the widgets by object name through the fixture, then compare
 * widget state, files and messages. Two tests build a further TMainFM, because they need one not
 * yet shown or one built under another desktop palette; that palette belongs to the whole
 * application and has to be put back.
 */
#include "MainUFixture.h"
#include "app/widgets/ScreenPlacement.h"

#include "alignment/AlignmentStore.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

// Relative luminance as the WCAG contrast rule defines it: 0 for black and 1 for white, since the
// three weights add up to 1. Alpha is ignored, so colours are taken as opaque. Navy (0, 0, 128),
// the list's text colour, comes to 0.0722 * 0.216, about 0.016.
double luminance(const QColor &colour)
{
    // Undoes the sRGB curve, because the weights hold for linear light: a channel of 128 is 0.502
    // of full scale, but about 0.216 here.
    const auto linear
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

// How far apart text and its background are, from 1 (the same) to 21 (black on white).
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger and the smaller makes the order of the arguments irrelevant. The 0.05
    // keeps the divisor above zero for black: black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A desktop's colours: windows, their texts, buttons, and the boxes (views) with their texts.
QPalette desktopPalette(QColor window, QColor windowText, QColor button, QColor base, QColor text)
{
    // Roles not set below keep the style's standard colours, so a palette made here differs in six
    // roles. setColor() without a colour group fills the active, inactive and disabled groups
    // alike.
    QPalette palette(QApplication::style()->standardPalette());
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, windowText);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, windowText);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    return palette;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a _data twin once
// per row of its table. The _data slots run before init(), when m_fixture is empty, so they must
// not use it.
class TestMainU : public QObject
{
    Q_OBJECT

private slots:
    // Taken before init() builds the first window, so that applicationFontLeftAsItWas() has a font
    // to compare with that no window has touched.
    void initTestCase() { m_applicationFont = QApplication::font(); }
    // Runs before every test row. cleanup() follows even when the row failed, so the old window is
    // gone before the next is built.
    void init() { m_fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void window();
    void openingPlace_data();
    void openingPlace();
    void readableOnEveryDesktop_data();
    void readableOnEveryDesktop();
    void designAlignmentUntilFirstActivation();
    void applicationFontLeftAsItWas();
    void controls_data();
    void controls();
    void tabOrder();
    void screenReaderNames_data();
    void screenReaderNames();
    void spinnerArrowNames_data();
    void spinnerArrowNames();
    void spinners_data();
    void spinners();
    void resetWritesNothing();
    void saveAlignment();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void printWithoutNames_data();
    void printWithoutNames();

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
    QFont m_applicationFont; // before any window was built
};

void TestMainU::window()
{
    TMainFM &w = *m_fixture->window;
    QCOMPARE(w.windowTitle(), QStringLiteral("PLINARO              by Tolvide"));
    QCOMPARE(w.font().pixelSize(), 11);
    QCOMPARE(w.palette().color(QPalette::Window), QColor(128, 128, 128));
    QCOMPARE(w.size(), QSize(516, 505)); // the design's 471 and the strip's 34 below the list
    QVERIFY(w.maximumSize().width() > 524); // resizable
    // The controls keep their places when the window grows.
    ArchiveListView *view = m_fixture->list();
    const QRect list = view->geometry();
    // The list is compared with its own place from before the resize, so a layout or anchor that
    // stretched it would show here.
    w.resize(800, 700);
    QCOMPARE(view->geometry(), list);
    QCOMPARE(view->font().bold(), true);
    QCOMPARE(view->palette().color(QPalette::Text), QColor(0, 0, 128));
}

// The expected points fit the centre pixel of the free area less half the window, in whole
// numbers, held at the area's own corner if they fall outside it. An area of 800 x 600 has its
// centre at 399, 299, and 399 - 262 = 137, 299 - 269 = 30. At 683 x 384 the height gives 191 - 269
// = -78, which becomes 0.
void TestMainU::openingPlace_data()
{
    QTest::addColumn<QRect>("freeArea");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("fits: centred") << QRect(0, 0, 800, 600) << QPoint(137, 30);
    // The area starts at x 1920, so the result is counted from that screen's corner and not from
    // 0: 2559 - 262 = 2297.
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QPoint(2297, 242);
    QTest::newRow("too low: title bar at the top") << QRect(0, 0, 683, 384) << QPoint(79, 0);
    // Here the smallest allowed y is 28 and not 0: 205 - 269 = -64 is raised to 28, or the title
    // bar would lie under the panel.
    QTest::newRow("too low, panel above") << QRect(0, 28, 683, 356) << QPoint(79, 28);
    QTest::newRow("too small both ways") << QRect(10, 20, 400, 300) << QPoint(10, 20);
}

// The window opens centred on the desktop; on a screen too small for it (or scaled up) its title
// bar stays on the screen, where the user can take hold of it.
void TestMainU::openingPlace()
{
    QFETCH(QRect, freeArea);
    QFETCH(QPoint, topLeft);
    QCOMPARE(centredTopLeft(freeArea, QSize(524, 539)), topLeft);
}

void TestMainU::readableOnEveryDesktop_data()
{
    QTest::addColumn<QPalette>("desktop");
    // True where the button colour is light enough for navy text, which needs a background
    // luminance of about 0.25 to reach a contrast of 4.5. The grey (239, 239, 239) gives about 14,
    // the dark desktop's (49, 54, 59) about 1.3.
    QTest::addColumn<bool>("listOnDesktopFace"); // the list shows the desktop's button face

    QTest::newRow("light desktop") << QApplication::style()->standardPalette() << true;
    QTest::newRow("dark desktop") << desktopPalette({49, 54, 59}, {252, 252, 252}, {49, 54, 59},
                                                    {35, 38, 41}, {252, 252, 252})
                                  << false;
    // Base is white here and the answer is still false: it follows from the button colour, a grey
    // of 60, and not from the boxes.
    QTest::newRow("dark windows, light boxes")
        << desktopPalette({50, 50, 50}, {240, 240, 240}, {60, 60, 60}, Qt::white, {20, 20, 20})
        << false;
    QTest::newRow("high contrast black")
        << desktopPalette(Qt::black, Qt::white, Qt::black, Qt::black, Qt::white) << false;
    QTest::newRow("light windows, dark boxes")
        << desktopPalette({239, 239, 239}, Qt::black, {239, 239, 239}, {30, 30, 30}, Qt::white)
        << true;
}

// The list's navy text and the alignment boxes' text take part of their colours from the desktop:
// on every desktop, dark ones included, they stay readable on their backgrounds.
void TestMainU::readableOnEveryDesktop()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, listOnDesktopFace);

    const QPalette before = QApplication::palette();
    QApplication::setPalette(desktop);
    // Puts the palette back also when a check below fails and returns early. Declared before the
    // window, the guard runs after the window is gone.
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    RecordingPrompts prompts;
    TestChoosers choosers;
    // Built after setPalette(), unlike the fixture's window, so it meets this desktop from its
    // first moment. The prompts and choosers are declared before it and so outlive it.
    TMainFM window(prompts, choosers.all(), m_fixture->report, m_fixture->folder.path());

    const QPalette list = WindowControls::list(&window)->palette();
    QCOMPARE(list.color(QPalette::Text), QColor(0, 0, 128));
    // 4.5 is the WCAG AA minimum for text of normal size. On failure the message gives the
    // background colour that was too close.
    QVERIFY2(contrast(list.color(QPalette::Text), list.color(QPalette::Base)) >= 4.5,
             qPrintable(list.color(QPalette::Base).name()));
    // The contrast check alone would accept a list with one fixed light background on every
    // desktop; this one also asks that the desktop's own button face is used where it is light
    // enough.
    QCOMPARE(list.color(QPalette::Base) == desktop.color(QPalette::Button), listOnDesktopFace);
    for (int i = 1; i <= 4; ++i) {
        const QPalette box
            = window.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(i))->palette();
        QVERIFY2(contrast(box.color(QPalette::Text), box.color(QPalette::Base)) >= 4.5,
                 qPrintable(QStringLiteral("Edit%1").arg(i)));
    }
}

void TestMainU::applicationFontLeftAsItWas()
{
    // The controls are built with the application font set to the window's; message boxes and
    // other windows then get the application's own back.
    QCOMPARE(QApplication::font(), m_applicationFont);
    // Without this the check above would prove little: it shows that the window really has a font
    // other than the application's.
    QVERIFY(m_fixture->window->font() != m_applicationFont);
}

void TestMainU::designAlignmentUntilFirstActivation()
{
    // The shown window has loaded Allinea.ini (missing here); a window not yet shown holds the
    // values it was laid out with.
    RecordingPrompts prompts;
    TestChoosers choosers;
    TMainFM fresh(prompts, choosers.all(), m_fixture->report, m_fixture->folder.path());
    // After the load the same four boxes read "default value", as controls_data() has them, so a
    // load that came too early would show here.
    const QStringList design {"120", "20", "0", "0"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fresh.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(i + 1))->text(),
                 design[i]);
    QVERIFY(prompts.errors.isEmpty());
}

// Places are relative to the widget's parent, as pos() gives them. That is how INTEST1 and MITT1
// can both stand at 8, 16: their groups start at 8, 8 and at 0, 192.
void TestMainU::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry"); // empty size: the label sizes itself
    QTest::addColumn<int>("maxLength"); // 0: not an input box
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("visible");

    // The name is both the row's tag and the object name that control() looks up, so a renamed
    // widget fails as "no control of that name". UTF-8 is needed for texts such as "Località".
    const auto row = [](const char *name, const char *text, QRect geometry, int maxLength = 0,
                        const char *hint = "", bool visible = true) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(text) << geometry
                            << maxLength << QString::fromUtf8(hint) << visible;
    };
    row("GroupBox2", "DESTINATARIO", {8, 8, 345, 169});
    row("INTEST1", "", {8, 16, 330, 21}, 40);
    row("INTEST2", "", {8, 40, 330, 21}, 40);
    row("Label1", "VIA", {16, 80, 0, 0});
    row("VIADEST", "", {56, 72, 281, 21}, 34);
    row("Label2", "CITTA'", {16, 104, 0, 0});
    row("CITTADEST", "", {72, 96, 265, 21}, 34);
    row("Label3", "CAP", {16, 136, 0, 0});
    row("CAPDEST", "", {48, 128, 57, 21}, 5);
    row("Label8", "PROV.", {128, 136, 0, 0});
    row("PROV", "", {176, 128, 161, 21}, 34);
    row("GroupBox1", " MITTENTE ", {0, 192, 249, 129});
    row("MITT1", "", {8, 16, 233, 21}, 34);
    row("MITT2", "", {8, 40, 233, 21}, 34);
    row("Label5", "Via", {16, 72, 0, 0});
    row("VIA", "", {40, 64, 201, 21}, 34);
    row("Label6", "CAP", {24, 88, 0, 0});
    row("CAP", "", {8, 104, 57, 21}, 5);
    row("Label7", "Località", {128, 88, 0, 0});
    row("LOCAL", "", {88, 104, 153, 21}, 34);
    row("StampaBtn", "STAMPA", {262, 200, 243, 25}, 0, "Ctrl+P");
    row("INFOBTN", "HELP", {262, 229, 75, 26}, 0, "Istruzioni per l'uso (F1)");
    row("MostraBtn", "MOSTRA", {262, 261, 75, 26}, 0, "Mostra l'archivio (Ctrl+L)");
    row("SalvaBtn", "SALVA", {262, 293, 75, 26}, 0, "Salva l'indirizzo (Ctrl+S)");
    // MODIFICA and CANCELLA stay hidden until a line of the list is picked, and no line is picked
    // in this test.
    row("ModificaBtn", "MODIFICA", {430, 229, 75, 26}, 0, "Salva la modifica (Ctrl+E)", false);
    row("Cancellabtn", "CANCELLA", {430, 261, 75, 26}, 0, "Cancella l'indirizzo evidenziato (Canc)",
        false);
    row("ChiudiBtn", "CHIUDI", {430, 293, 75, 26}, 0, "Ctrl+Q");
    row("ResetBtn", "Reset", {360, 170, 70, 17});
    row("Salvaallbtn", "Salva", {434, 170, 70, 17}, 0, "Salva l'allineamento");
    row("ListBox1", "", {0, 328, 505, 139});
    row("Label10", "Allineamento indirizzo", {360, 8, 137, 13});
    // The boxes show what the first activation loaded: no Allinea.ini here.
    row("Edit1", "default value", {360, 33, 30, 21}, 32767);
    row("UpDown1", "", {390, 33, 16, 21});
    row("Label4", " Correzione verticale", {408, 36, 0, 0});
    // 32767 is the limit a QLineEdit has by default, so a row with this number expects a box
    // without a limit of its own.
    row("Edit2", "default value", {360, 57, 30, 21}, 32767);
    row("UpDown2", "", {390, 57, 16, 21});
    row("Label9", " Correzione orizzont.", {408, 58, 0, 0});
    row("Panel2", "", {360, 83, 137, 7});
    row("Label11", "  Allineamento mittente", {360, 92, 0, 0});
    row("Edit3", "default value", {360, 112, 30, 21}, 32767);
    row("UpDown3", "", {390, 112, 16, 21});
    row("Label12", " Correzione verticale", {408, 118, 0, 0});
    row("Edit4", "default value", {360, 136, 30, 21}, 32767);
    row("UpDown4", "", {390, 136, 16, 21});
    row("Label13", " Correzione orizzont.", {408, 142, 0, 0});
    row("CercaLabel", "Cerca", {4, 480, 0, 0});
    row("CercaEdit", "", {40, 476, 150, 21}, 32767, "Cerca nell'archivio (Ctrl+F)");
    row("AnteprimaBtn", "ANTEPRIMA", {198, 474, 75, 26}, 0, "Mostra la busta prima di stamparla");
    row("BustaBtn", "BUSTA", {277, 474, 75, 26}, 0, "Formato della busta e verso di stampa");
    row("ProvaBtn", "PROVA", {356, 474, 75, 26}, 0, "Stampa un foglio di prova con i righelli");
    row("AltroBtn", "ALTRO", {435, 474, 70, 26}, 0, "Importa, esporta, salva in PDF");
}

void TestMainU::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(int, maxLength);
    QFETCH(QString, hint);
    QFETCH(bool, visible);

    QWidget *widget = m_fixture->control(name);
    QVERIFY2(widget, "no control of that name");
    // Stays null for a widget of none of the kinds below, such as the list. QString's == takes
    // null and empty as equal.
    QString shown;
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        shown = edit->text();
        QCOMPARE(edit->maxLength(), maxLength);
        QCOMPARE(edit->font().bold(), true);
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        shown = button->text();
        QCOMPARE(button->font().bold(), true);
        // Works both ways: AltroBtn must have a menu, and any other push button must have none.
        QCOMPARE(button->menu() != nullptr, name == QLatin1String("AltroBtn"));
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        shown = label->text();
        // A label is as wide as its text needs, and the text fits its box.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(shown));
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        shown = group->title();
    }
    QCOMPARE(shown, text);
    QCOMPARE(widget->pos(), geometry.topLeft());
    // The place is compared in every row, the size only where the row gives one. A label of 0 x 0
    // in the table follows its font, and the width check above takes the place of a fixed size.
    if (!geometry.size().isEmpty())
        QCOMPARE(widget->size(), geometry.size());
    QCOMPARE(widget->toolTip(), hint);
    // isVisible() needs the ancestors to be shown as well, so the true rows also depend on the
    // fixture having shown its window.
    QCOMPARE(widget->isVisible(), visible);
}

void TestMainU::tabOrder()
{
    // Twenty stops and then INTEST1 again, so the last Tab proves that the round closes. A widget
    // added to the round or dropped from it shifts the names after it. Edit3 and Edit4 are stops
    // while Edit1, Edit2, MOSTRA and SALVA are not.
    const QStringList expected
        = {"INTEST1", "INTEST2",   "VIADEST",      "CITTADEST", "CAPDEST",   "PROV",     "MITT1",
           "MITT2",   "VIA",       "CAP",          "LOCAL",     "StampaBtn", "ListBox1", "Edit3",
           "Edit4",   "CercaEdit", "AnteprimaBtn", "BustaBtn",  "ProvaBtn",  "AltroBtn", "INTEST1"};
    QLineEdit *first = m_fixture->box(Field::INTEST1);
    first->setFocus();
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        // Each Tab goes to the widget that has the focus by now, not to the first one.
        // focusWidget() is null while the application has no active window, so the fixture's
        // window has to be active.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

// A screen reader names each box as a sighted user reads it from the window: the name lines have
// no label of their own, and two boxes are labelled "CAP".
void TestMainU::screenReaderNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");

    const auto row = [](const char *name, const char *spoken) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(spoken);
    };
    row("INTEST1", "Destinatario, prima riga");
    row("INTEST2", "Destinatario, seconda riga");
    row("VIADEST", "Destinatario, via");
    row("CITTADEST", "Destinatario, città");
    row("CAPDEST", "Destinatario, CAP");
    row("PROV", "Destinatario, provincia");
    row("MITT1", "Mittente, prima riga");
    row("MITT2", "Mittente, seconda riga");
    row("VIA", "Mittente, via");
    row("CAP", "Mittente, CAP");
    row("LOCAL", "Mittente, località");
    row("Edit1", "Allineamento indirizzo, correzione verticale");
    row("Edit2", "Allineamento indirizzo, correzione orizzontale");
    row("Edit3", "Allineamento mittente, correzione verticale");
    row("Edit4", "Allineamento mittente, correzione orizzontale");
    row("ListBox1", "Archivio degli indirizzi");
}

void TestMainU::screenReaderNames()
{
    QFETCH(QString, name);
    QFETCH(QString, spoken);

    // Qt's accessibility cache owns the interface, so it is not deleted here.
    QAccessibleInterface *accessible
        = QAccessible::queryAccessibleInterface(m_fixture->control(name));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
}

void TestMainU::spinnerArrowNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("box");

    QTest::newRow("UpDown1") << 1 << "Allineamento indirizzo, correzione verticale";
    QTest::newRow("UpDown2") << 2 << "Allineamento indirizzo, correzione orizzontale";
    QTest::newRow("UpDown3") << 3 << "Allineamento mittente, correzione verticale";
    QTest::newRow("UpDown4") << 4 << "Allineamento mittente, correzione orizzontale";
}

// The arrows show no text; each is named after the box it steps, and says which way.
void TestMainU::spinnerArrowNames()
{
    QFETCH(int, number);
    QFETCH(QString, box);

    QWidget *spinner = m_fixture->control(QStringLiteral("UpDown%1").arg(number));
    QVERIFY(spinner);
    QStringList names;
    for (QToolButton *arrow : spinner->findChildren<QToolButton *>()) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(arrow);
        QVERIFY(accessible);
        // The direction comes from the arrow drawn, so names given to the wrong arrows would show.
        // For UpDown1 the up arrow must give "up=Allineamento indirizzo, correzione verticale:
        // aumenta".
        const QString way
            = arrow->arrowType() == Qt::UpArrow ? QStringLiteral("up") : QStringLiteral("down");
        names << way + QLatin1Char('=') + accessible->text(QAccessible::Name);
    }
    // Makes the result independent of the order of the children; "down" sorts before "up".
    // Comparing whole lists also proves that there are two arrows and no more.
    names.sort();
    QCOMPARE(names,
             QStringList({QStringLiteral("down=%1: diminuisci").arg(box),
                          QStringLiteral("up=%1: aumenta").arg(box)}));
}

// The rows fix one rule: a step moves the value by 5 and stops at the limit, which is 600 for the
// vertical boxes 1 and 3 and 650 for the horizontal boxes 2 and 4, with 0 at the lower end. From
// 595, three steps up give 600, 600, 600.
void TestMainU::spinners_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("steps"); // positive: up
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QString>("after");

    QTest::newRow("Edit1 up by 5") << 1 << "120" << 1 << false << "125";
    QTest::newRow("Edit1 down twice") << 1 << "120" << -2 << false << "110";
    QTest::newRow("Edit1 stops at 600") << 1 << "595" << 3 << false << "600";
    QTest::newRow("Edit2 stops at 650") << 2 << "640" << 3 << false << "650";
    QTest::newRow("Edit3 stops at 600") << 3 << "600" << 1 << false << "600";
    QTest::newRow("Edit4 reaches 650") << 4 << "645" << 1 << false << "650";
    QTest::newRow("Edit3 stops at 0") << 3 << "5" << -3 << false << "0";
    QTest::newRow("Edit4 no wrap below 0") << 4 << "0" << -1 << false << "0";
    QTest::newRow("Edit2 Up key") << 2 << "20" << 1 << true << "25";
    QTest::newRow("Edit3 Down key") << 3 << "20" << -1 << true << "15";
    // A value outside the range is not moved by a step that points away from it. A step towards
    // the range lands on its edge when 5 is not enough: -10 + 5 = -5 becomes 0, and 700 - 5 = 695
    // becomes 650.
    QTest::newRow("Edit3 below the range: down leaves it") << 3 << "-10" << -1 << false << "-10";
    QTest::newRow("Edit3 below the range: up comes into it") << 3 << "-10" << 1 << true << "0";
    QTest::newRow("Edit2 above the range: up leaves it") << 2 << "700" << 1 << true << "700";
    QTest::newRow("Edit2 above the range: down comes into it")
        << 2 << "700" << -1 << false << "650";
    // With no number to start from there is nothing to step, and the missing-value text must not
    // turn into 0 or 5.
    QTest::newRow("text not a number left alone")
        << 1 << "default value" << 1 << false << "default value";
    QTest::newRow("empty box left alone") << 4 << "" << -1 << true << "";
}

void TestMainU::spinners()
{
    QFETCH(int, number);
    QFETCH(QString, before);
    QFETCH(int, steps);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, after);

    auto *edit = m_fixture->control<QLineEdit>(QStringLiteral("Edit%1").arg(number));
    QWidget *spinner = m_fixture->control(QStringLiteral("UpDown%1").arg(number));
    QVERIFY(edit && spinner);
    // Read-only keeps the user from typing, but not the program from calling setText(), so the
    // next line can still give the box its starting value.
    QVERIFY(edit->isReadOnly());
    edit->setText(before);
    const QList<QToolButton *> arrows = spinner->findChildren<QToolButton *>();
    QCOMPARE(arrows.size(), 2);
    // Chosen by the arrow's type and not by its position. With steps = -2 the down arrow is
    // wanted; if arrows[0] is not it, the other one is taken, which is why the count is checked
    // first.
    QToolButton *arrow = arrows[0]->arrowType() == (steps > 0 ? Qt::UpArrow : Qt::DownArrow)
        ? arrows[0]
        : arrows[1];
    edit->setFocus();
    // Single steps, so a limit can be met half way: 640 goes to 645, 650 and stays at 650. Keys
    // are sent to the box itself, clicks to the arrow.
    for (int i = 0; i < std::abs(steps); ++i) {
        if (byKeyboard)
            QTest::keyClick(edit, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(arrow, Qt::LeftButton);
    }
    QCOMPARE(edit->text(), after);
    QCOMPARE(m_fixture->prompts.total(), 0);
}

void TestMainU::resetWritesNothing()
{
    m_fixture->click(QStringLiteral("ResetBtn"));
    QCOMPARE(WindowControls::offsets(m_fixture->window.get()), AlignmentSettings::resetValues());
    QCOMPARE(m_fixture->control<QLineEdit>("Edit1")->text(), QStringLiteral("15"));
    // The folder held no alignment file at the start, so its absence now proves that Reset changed
    // the boxes alone.
    QVERIFY(!QFile::exists(m_fixture->folder.filePath(QStringLiteral("Allinea.ini"))));
    QCOMPARE(m_fixture->prompts.total(), 0);
}

void TestMainU::saveAlignment()
{
    // Four different values, so two boxes exchanged on saving or loading would show.
    const AlignmentSettings settings {{"35", "40", "5", "650"}};
    WindowControls::setOffsets(m_fixture->window.get(), settings);
    m_fixture->click(QStringLiteral("Salvaallbtn"));
    QCOMPARE(m_fixture->prompts.errors, QStringList());
    // Read through a second AlignmentStore, which checks the file and not what the window
    // remembers.
    QCOMPARE(AlignmentStore(m_fixture->folder.path()).load(), settings);
    // Reset shows other values; the next start shows the saved ones again.
    m_fixture->click(QStringLiteral("ResetBtn"));
    // Makes sure that the boxes no longer show the saved values; otherwise the last check could
    // pass without anything being loaded.
    QCOMPARE(WindowControls::offsets(m_fixture->window.get()), AlignmentSettings::resetValues());
    m_fixture->reopen();
    QCOMPARE(WindowControls::offsets(m_fixture->window.get()), settings);
}

// A keyboard user reaches STAMPA by Tab and presses Enter, as on any button of a desktop window;
// a button the mouse has focused answers Enter too.
void TestMainU::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("STAMPA, Return") << "StampaBtn" << int(Qt::Key_Return);
    QTest::newRow("STAMPA, keypad Enter") << "StampaBtn" << int(Qt::Key_Enter);
    QTest::newRow("SALVA, Return") << "SalvaBtn" << int(Qt::Key_Return);
}

// A QPushButton answers Return and Enter by itself while autoDefault is on, and Qt turns that on
// by default just for buttons inside a dialog. In this window it has to be provided for, and would
// be lost without notice if that were dropped.
void TestMainU::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QWidget *focused = m_fixture->control(button);
    focused->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, Qt::Key(key));
    // The press is known by its effect: with empty boxes STAMPA is refused with its message, while
    // SALVA stores one record.
    if (button == QLatin1String("StampaBtn")) {
        QCOMPARE(m_fixture->prompts.errors,
                 QStringList {QStringLiteral("..ERRORE.. !!\r  Impossibile stampare il "
                                             "bollettino,\r  non sono stati caricati i dati !")});
    } else {
        QCOMPARE(m_fixture->archiveBytes().size(), AddressRecord::kSize);
    }
}

// Both name lines are required: one filled line is not enough, whichever of the two it is.
void TestMainU::printWithoutNames_data()
{
    QTest::addColumn<QString>("intest1");
    QTest::addColumn<QString>("intest2");
    QTest::newRow("both empty") << ""
                                << "";
    QTest::newRow("second line empty") << "Rossi"
                                       << "";
    QTest::newRow("first line empty") << ""
                                      << "c/o Bianchi";
}

void TestMainU::printWithoutNames()
{
    QFETCH(QString, intest1);
    QFETCH(QString, intest2);
    m_fixture->box(Field::INTEST1)->setText(intest1);
    m_fixture->box(Field::INTEST2)->setText(intest2);
    // Puts the focus elsewhere first, so that finding it on INTEST1 afterwards proves that the
    // refusal moved it there, also in the row where only INTEST2 is empty.
    m_fixture->box(Field::VIA)->setFocus();
    m_fixture->click(QStringLiteral("StampaBtn"));
    QCOMPARE(m_fixture->prompts.errors,
             QStringList {QStringLiteral("..ERRORE.. !!\r  Impossibile stampare il bollettino,\r  "
                                         "non sono stati caricati i dati !")});
    QCOMPARE(QApplication::focusWidget(), m_fixture->box(Field::INTEST1));
    // The stored alignment was loaded first; no file gives the missing-value text.
    QCOMPARE(m_fixture->control<QLineEdit>("Edit1")->text(), QStringLiteral("default value"));
}

// Supplies main(), which makes the application object and runs the slots. The include after it is
// needed because a class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestMainU)
#include "tst_mainu.moc"

#include "WorkingFolder.h"
#include "app/window/ArchiveListModel.h"
#include "app/window/ArchiveListView.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtTest>

namespace {

constexpr int kLineHeight = 13;
constexpr int kLineWidth = 3000;
constexpr int kMillion = 1000000;

// Lines "riga N" of one size; counts the texts the view asks for.
class CountingModel : public QAbstractListModel
{
public:
    explicit CountingModel(int rows) : m_rows(rows) { }

    void setRows(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::SizeHintRole)
            return QSize(kLineWidth, kLineHeight);
        if (role != Qt::DisplayRole)
            return {};
        ++textsAsked;
        return QStringLiteral("riga %1").arg(index.row()) + tail;
    }

    mutable int textsAsked = 0;
    QString tail; // follows "riga N" on every line

private:
    int m_rows = 0;
};

} // namespace

class TestArchiveListView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scrollRangesCountLines();
    void showsOnlyTheLinesOnScreen();
    void scrollToBringsTheRowIntoView_data();
    void scrollToBringsTheRowIntoView();
    void keysMoveTheCurrentLine_data();
    void keysMoveTheCurrentLine();
    void keysSelectWhenNoLineIsSelected_data();
    void keysSelectWhenNoLineIsSelected();
    void arrowsSideways();
    void clickSelects_data();
    void clickSelects();
    void controlKeepsTheLineSelected_data();
    void controlKeepsTheLineSelected();
    void pressedLineStaysWhileTheButtonIsHeld_data();
    void pressedLineStaysWhileTheButtonIsHeld();
    void shorterListAfterReset();
    void scrollBarFollowsTheLines_data();
    void scrollBarFollowsTheLines();
    void aScreenReaderSeesTheLines();
    void controlCharactersShowAsBlanks();
    void rightToLeftDesktopShowsTheSameLines();

private:
    int shownRows() const { return m_view->viewport()->height() / kLineHeight; }
    QModelIndex row(int r) const { return m_model->index(r); }

    std::unique_ptr<CountingModel> m_model;
    std::unique_ptr<ArchiveListView> m_view;
};

void TestArchiveListView::init()
{
    m_model = std::make_unique<CountingModel>(kMillion);
    m_view = std::make_unique<ArchiveListView>();
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setModel(m_model.get());
    m_view->resize(505, 139);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestArchiveListView::cleanup()
{
    m_view.reset();
    m_model.reset();
}

void TestArchiveListView::scrollRangesCountLines()
{
    QCOMPARE(m_view->verticalScrollBar()->maximum(), kMillion - shownRows());
    QCOMPARE(m_view->verticalScrollBar()->pageStep(), shownRows());
    QCOMPARE(m_view->horizontalScrollBar()->maximum() + m_view->viewport()->width(), kLineWidth);
    QCOMPARE(m_view->sizeHintForRow(0), kLineHeight);
}

void TestArchiveListView::showsOnlyTheLinesOnScreen()
{
    // A fresh fill and two paints, one at the top and one at the very end, ask for a screenful
    // of texts each, not for a million.
    m_model->setRows(kMillion);
    m_model->textsAsked = 0;
    m_view->grab();
    m_view->scrollToBottom();
    m_view->grab();
    QVERIFY2(m_model->textsAsked <= 2 * (shownRows() + 1),
             qPrintable(QString::number(m_model->textsAsked)));
    QVERIFY(m_model->textsAsked >= 2 * shownRows());
}

void TestArchiveListView::scrollToBringsTheRowIntoView_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("expectedTop"); // -1: anywhere on screen

    using H = QAbstractItemView::ScrollHint;
    QTest::newRow("last line") << kMillion - 1 << int(H::EnsureVisible) << -1;
    QTest::newRow("middle at top") << 500000 << int(H::PositionAtTop) << 500000;
    QTest::newRow("first line") << 0 << int(H::EnsureVisible) << 0;
    QTest::newRow("last line at top stops at the end")
        << kMillion - 1 << int(H::PositionAtTop) << -1;
}

void TestArchiveListView::scrollToBringsTheRowIntoView()
{
    QFETCH(int, target);
    QFETCH(int, hint);
    QFETCH(int, expectedTop);
    m_view->scrollTo(row(500), QAbstractItemView::PositionAtTop); // start somewhere else
    m_view->scrollTo(row(target), QAbstractItemView::ScrollHint(hint));
    const QRect rect = m_view->visualRect(row(target));
    QVERIFY(m_view->viewport()->rect().contains(rect.topLeft()));
    QCOMPARE(m_view->indexAt(rect.center()), row(target));
    if (expectedTop >= 0)
        QCOMPARE(m_view->indexAt(QPoint(5, 1)), row(expectedTop));
}

void TestArchiveListView::keysMoveTheCurrentLine_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected"); // -2: a page below start, the last line shown staying

    QTest::newRow("down") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("up at the top stays") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("down at the end stays") << kMillion - 1 << int(Qt::Key_Down) << kMillion - 1;
    QTest::newRow("end") << 3 << int(Qt::Key_End) << kMillion - 1;
    QTest::newRow("home") << 700000 << int(Qt::Key_Home) << 0;
    QTest::newRow("page down") << 10 << int(Qt::Key_PageDown) << -2;
    QTest::newRow("page up near the top") << 4 << int(Qt::Key_PageUp) << 0;
}

void TestArchiveListView::keysMoveTheCurrentLine()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    if (expected == -2)
        expected = start + shownRows() - 1;
    m_view->setCurrentIndex(row(start));
    QTest::keyClick(m_view.get(), Qt::Key(key));
    QCOMPARE(m_view->currentIndex(), row(expected));
    QVERIFY(m_view->selectionModel()->isSelected(row(expected)));
    const QRect rect = m_view->visualRect(row(expected));
    QVERIFY(m_view->viewport()->rect().contains(rect.topLeft()));
}

void TestArchiveListView::keysSelectWhenNoLineIsSelected_data()
{
    QTest::addColumn<bool>("tabbedIn"); // Tab frames the first line and selects nothing
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected"); // -1: the last line

    QTest::newRow("home on the framed first line") << true << int(Qt::Key_Home) << 0;
    QTest::newRow("up on the framed first line") << true << int(Qt::Key_Up) << 0;
    QTest::newRow("down from the framed first line") << true << int(Qt::Key_Down) << 1;
    QTest::newRow("end from the framed first line") << true << int(Qt::Key_End) << -1;
    QTest::newRow("end with no line") << false << int(Qt::Key_End) << -1;
    QTest::newRow("home with no line") << false << int(Qt::Key_Home) << 0;
    QTest::newRow("down with no line") << false << int(Qt::Key_Down) << 0;
}

void TestArchiveListView::keysSelectWhenNoLineIsSelected()
{
    QFETCH(bool, tabbedIn);
    QFETCH(int, key);
    QFETCH(int, expected);
    m_model->setRows(30); // a refill: no line current, none selected
    if (expected < 0)
        expected = 29;
    if (tabbedIn) {
        m_view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        m_view->clearFocus();
        m_view->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_view->currentIndex(), row(0));
    } else {
        QVERIFY(!m_view->currentIndex().isValid());
    }
    QVERIFY(!m_view->selectionModel()->hasSelection());
    QTest::keyClick(m_view.get(), Qt::Key(key));
    QCOMPARE(m_view->selectionModel()->selectedIndexes(), QModelIndexList {row(expected)});
    QCOMPARE(m_view->currentIndex(), row(expected));
}

void TestArchiveListView::arrowsSideways()
{
    m_view->setCurrentIndex(row(2));
    QTest::keyClick(m_view.get(), Qt::Key_Right);
    QCOMPARE(m_view->currentIndex(), row(2));
    QVERIFY(m_view->horizontalScrollBar()->value() > 0);
    QCOMPARE(m_view->visualRect(row(2)).left(), -m_view->horizontalScrollBar()->value());
    QTest::keyClick(m_view.get(), Qt::Key_Left);
    QCOMPARE(m_view->horizontalScrollBar()->value(), 0);
}

void TestArchiveListView::clickSelects_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected"); // -1: nothing selected
    QTest::addColumn<int>("button");

    const int left = Qt::LeftButton;
    QTest::newRow("third line") << 10 << 0 << 2 * kLineHeight + 6 << 2 << left;
    QTest::newRow("scrolled far down") << kMillion << 999000 << kLineHeight + 1 << 999001 << left;
    // The first line, selected before the click, stays so: a click on no line, or with another
    // button, leaves the picked line (and MODIFICA, CANCELLA) as they were.
    QTest::newRow("below the last line") << 3 << 0 << 5 * kLineHeight << 0 << left;
    QTest::newRow("right button on the third line")
        << 10 << 0 << 2 * kLineHeight + 6 << 0 << int(Qt::RightButton);
    QTest::newRow("middle button on the third line")
        << 10 << 0 << 2 * kLineHeight + 6 << 0 << int(Qt::MiddleButton);
}

void TestArchiveListView::clickSelects()
{
    QFETCH(int, rows);
    QFETCH(int, scrolledTo);
    QFETCH(int, y);
    QFETCH(int, expected);
    QFETCH(int, button);
    m_model->setRows(rows);
    m_view->setCurrentIndex(row(0));
    m_view->verticalScrollBar()->setValue(scrolledTo);
    QTest::mouseClick(m_view->viewport(), Qt::MouseButton(button), {}, QPoint(40, y));
    QTest::mouseDClick(m_view->viewport(), Qt::MouseButton(button), {}, QPoint(40, y));
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    if (expected < 0)
        QVERIFY(selected.isEmpty());
    else
        QCOMPARE(selected, QModelIndexList {row(expected)});
}

// A list box of one selection always keeps one line once picked: Ctrl, which takes a line out of
// a selection elsewhere, would leave MODIFICA and CANCELLA nothing to act on.
void TestArchiveListView::controlKeepsTheLineSelected_data()
{
    QTest::addColumn<bool>("byKey"); // Ctrl+Space, else Ctrl+click
    QTest::addColumn<int>("target");

    QTest::newRow("ctrl+click on the selected line") << false << 2;
    QTest::newRow("ctrl+click on another line") << false << 4;
    QTest::newRow("ctrl+space on the selected line") << true << 2;
}

void TestArchiveListView::controlKeepsTheLineSelected()
{
    QFETCH(bool, byKey);
    QFETCH(int, target);
    m_model->setRows(10);
    m_view->selectionModel()->setCurrentIndex(row(2), QItemSelectionModel::ClearAndSelect);
    if (byKey) {
        m_view->setFocus();
        QTest::keyClick(m_view.get(), Qt::Key_Space, Qt::ControlModifier);
    } else {
        const QPoint at = m_view->visualRect(row(target)).center();
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    }
    QCOMPARE(m_view->selectionModel()->selectedIndexes(), QModelIndexList {row(target)});
}

// A hand holding the button on a line moves the pointer a pixel or two. Near the list's edge the
// list must not scroll on by itself and pick the lines that come under the pointer: the address
// loaded, and the one CANCELLA deletes, would be one the user never pointed at. Only a drag out
// of the list scrolls it, as in a desktop list box.
void TestArchiveListView::pressedLineStaysWhileTheButtonIsHeld_data()
{
    QTest::addColumn<int>("pressedRow"); // in the viewport, 0 the first line shown
    QTest::addColumn<int>("movedBy"); // pixels down from the press
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("last whole line, pointer a pixel lower") << -1 << 1 << false;
    QTest::newRow("first line, pointer a pixel higher") << 0 << -1 << false;
    QTest::newRow("dragged below the list") << -1 << 3 * kLineHeight << true;
}

void TestArchiveListView::pressedLineStaysWhileTheButtonIsHeld()
{
    QFETCH(int, pressedRow);
    QFETCH(int, movedBy);
    QFETCH(bool, scrolls);
    m_model->setRows(300);
    const int firstShown = 100;
    m_view->verticalScrollBar()->setValue(firstShown);
    const int shownRow = pressedRow < 0 ? shownRows() - 1 : pressedRow;
    const QPoint pressed(40, shownRow * kLineHeight + kLineHeight / 2);
    const QPoint moved = pressed + QPoint(1, movedBy);
    QWidget *viewport = m_view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, pressed);
    QCursor::setPos(viewport->mapToGlobal(moved)); // where the list looks when it scrolls itself
    QTest::mouseMove(viewport, moved);
    QTest::qWait(300); // several turns of a scroll that starts by itself
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, moved);

    const int picked = m_view->selectionModel()->selectedIndexes().value(0).row();
    if (scrolls) {
        QVERIFY(m_view->verticalScrollBar()->value() > firstShown);
        QVERIFY(picked > firstShown + shownRow);
    } else {
        QCOMPARE(m_view->verticalScrollBar()->value(), firstShown);
        QCOMPARE(picked, firstShown + shownRow);
    }
}

void TestArchiveListView::shorterListAfterReset()
{
    m_view->setModel(m_model.get()); // the same model again changes nothing
    m_view->scrollToBottom();
    m_model->setRows(5);
    QCoreApplication::processEvents(); // the view lays the lines out on its next pass
    QCOMPARE(m_view->verticalScrollBar()->maximum(), 0);
    QCOMPARE(m_view->indexAt(QPoint(5, 1)), row(0));
    QCOMPARE(m_view->indexAt(QPoint(5, 5 * kLineHeight + 1)), QModelIndex());
}

void TestArchiveListView::scrollBarFollowsTheLines_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("a fill brings the bar") << 5 << kMillion;
    QTest::newRow("an emptying takes it away") << kMillion << 5;
}

// A new set of lines brings the scroll bar or takes it away, and the lines take the width left.
void TestArchiveListView::scrollBarFollowsTheLines()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QScrollBar *bar = m_view->verticalScrollBar();
    m_model->setRows(before);
    QCoreApplication::processEvents();
    const int widthBefore = m_view->viewport()->width();

    m_model->setRows(after);

    QCoreApplication::processEvents();
    QCOMPARE(bar->isVisibleTo(m_view.get()), after > before);
    const int width = m_view->viewport()->width();
    QVERIFY(width != widthBefore);
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    QCOMPARE(bar->isVisibleTo(m_view.get()), after > before);
    QCOMPARE(m_view->viewport()->width(), width);
}

// A record stored with a line break or a tab in a field still shows its whole line: the text
// after the break stays on the line instead of being cut off with an ellipsis.
void TestArchiveListView::controlCharactersShowAsBlanks()
{
    WorkingFolder folder;
    AddressArchive archive;
    archive.open();
    ArchiveCommands commands(archive);
    AddressFields fields;
    fields[Field::INTEST1] = QStringLiteral("Via Po\r\n10100\tTorino");
    commands.save(fields);
    fields[Field::INTEST1] = QStringLiteral("Via Po  10100 Torino");
    commands.save(fields);
    ArchiveListModel model(commands, nullptr);
    model.setRows({0, 1});
    m_view->setModel(&model);
    const auto shown = [&model](int row) { return model.index(row).data().toString(); };
    QCOMPARE(shown(0).mid(1), shown(1).mid(1)); // past the RecordNumber, 0 and 1
    QVERIFY(shown(0).contains(QLatin1String("Via Po  10100 Torino")));
    m_view->setModel(m_model.get());
}

// The lines are laid out from the left edge by arithmetic: in a desktop that lays windows out
// from the right they would be painted past the viewport, leaving the list blank.
void TestArchiveListView::rightToLeftDesktopShowsTheSameLines()
{
    m_model->setRows(20);
    const auto lines = [this](Qt::LayoutDirection direction) {
        QGuiApplication::setLayoutDirection(direction);
        ArchiveListView view;
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setFocusPolicy(Qt::NoFocus); // no focus frame in either picture
        view.setModel(m_model.get());
        view.resize(505, 139);
        view.setCurrentIndex(row(1));
        view.show();
        return QTest::qWaitForWindowExposed(&view) ? view.viewport()->grab().toImage() : QImage();
    };
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    const QImage leftToRight = lines(Qt::LeftToRight);
    QVERIFY(!leftToRight.isNull());
    QCOMPARE(lines(Qt::RightToLeft), leftToRight);
}

void TestArchiveListView::aScreenReaderSeesTheLines()
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_view.get());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), kMillion);
    QAccessibleInterface *last = list->child(kMillion - 1);
    QVERIFY(last);
    QCOMPARE(last->role(), QAccessible::ListItem);
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("riga %1").arg(kMillion - 1));
    QCOMPARE(list->child(kMillion - 1), last); // one interface a line
    QCOMPARE(last->parent(), list);
    QCOMPARE(list->indexOfChild(last), kMillion - 1);
    QVERIFY(!list->child(kMillion));

    m_view->setFocus();
    m_view->setCurrentIndex(row(2));
    QAccessibleInterface *third = list->child(2);
    QVERIFY(third->state().selected && third->state().focused && !third->state().offscreen);
    QCOMPARE(list->focusChild(), third);
    QCOMPARE(list->childAt(third->rect().center().x(), third->rect().center().y()), third);

    m_model->setRows(2);
    QCOMPARE(list->childCount(), 2);
}

QTEST_MAIN(TestArchiveListView)
#include "tst_archivelistview.moc"

#include "UniformListView.h"

#include "UniformListAccessible.h"
#include "VisiblePartDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Rounds towards minus infinity, so that a point just above the viewport is the row above it.
int floorDiv(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

UniformListView::UniformListView(QWidget *parent) : QAbstractItemView(parent)
{
    // Lines and scroll offsets are counted from the left edge; the list's texts are Latin.
    setLayoutDirection(Qt::LeftToRight);
    setItemDelegate(new VisiblePartDelegate(this));
    UniformListAccessible::installFactory();
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    // A pressed button scrolls the lines only once the pointer leaves the list, as in a desktop
    // list box. Qt's margin of 16 pixels covers the lines at the edge: a pixel's tremor of the
    // hand there scrolled on and picked the lines that came under the pointer.
    setAutoScrollMargin(0);
}

void UniformListView::setModel(QAbstractItemModel *newModel)
{
    if (newModel == model())
        return;
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    QAbstractItemView::setModel(newModel);
    if (!newModel)
        return;
    // The scroll ranges follow the number of lines at once: working them out costs nothing. A
    // reset also leaves the view a layout to do, which it would otherwise do while it paints and
    // then paint everything again.
    const auto rangesChanged = [this] {
        executeDelayedItemsLayout();
        updateGeometries();
    };
    connect(newModel, &QAbstractItemModel::modelReset, this, rangesChanged);
    connect(newModel, &QAbstractItemModel::rowsInserted, this, rangesChanged);
    connect(newModel, &QAbstractItemModel::rowsRemoved, this, rangesChanged);
    connect(newModel, &QAbstractItemModel::layoutChanged, this, rangesChanged);
}

int UniformListView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex UniformListView::rowIndex(int row) const
{
    return model()->index(row, 0, rootIndex());
}

QSize UniformListView::lineSize() const
{
    QSize size(0, fontMetrics().height());
    if (rowCount() > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = rowIndex(0);
        size = itemDelegateForIndex(first)->sizeHint(option, first);
    }
    return {std::max(size.width(), viewport()->width()), std::max(size.height(), 1)};
}

int UniformListView::firstVisibleRow() const
{
    return verticalScrollBar()->value();
}

int UniformListView::wholeRowsShown(int lineHeight) const
{
    return std::max(1, viewport()->height() / lineHeight);
}

int UniformListView::rowAtY(int y, int lineHeight) const
{
    return firstVisibleRow() + floorDiv(y, lineHeight);
}

QRect UniformListView::rowsRect(int top, int bottom, const QSize &line) const
{
    return {-horizontalOffset(), (top - firstVisibleRow()) * line.height(), line.width(),
            (bottom - top + 1) * line.height()};
}

QRect UniformListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex())
        return {};
    return rowsRect(index.row(), index.row(), lineSize());
}

void UniformListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    updateGeometries(); // the ranges may not have seen the latest rows yet
    const int row = index.row();
    const int shown = wholeRowsShown(lineSize().height());
    int first = firstVisibleRow();
    switch (hint) {
    case EnsureVisible:
        if (row < first)
            first = row;
        else if (row >= first + shown)
            first = row - shown + 1;
        break;
    case PositionAtTop:
        first = row;
        break;
    case PositionAtBottom:
        first = row - shown + 1;
        break;
    case PositionAtCenter:
        first = row - shown / 2;
        break;
    }
    verticalScrollBar()->setValue(first);
}

QModelIndex UniformListView::indexAt(const QPoint &point) const
{
    const QSize line = lineSize();
    const int row = rowAtY(point.y(), line.height());
    if (point.y() < 0 || row >= rowCount() || !rowsRect(row, row, line).contains(point))
        return {};
    return rowIndex(row);
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid()) // no line yet: End goes to the last, every other key to the first
        return rowIndex(action == MoveEnd ? rows - 1 : 0);
    const int page = wholeRowsShown(lineSize().height());
    int target = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        target -= 1;
        break;
    case MoveDown:
    case MoveNext:
        target += 1;
        break;
    case MovePageUp:
        target -= page;
        break;
    case MovePageDown:
        target += page;
        break;
    case MoveHome:
        target = 0;
        break;
    case MoveEnd:
        target = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        // One column: the arrows bring the rest of a long line into view instead.
        horizontalScrollBar()->triggerAction(action == MoveLeft
                                                 ? QAbstractSlider::SliderSingleStepSub
                                                 : QAbstractSlider::SliderSingleStepAdd);
        break;
    }
    return rowIndex(std::clamp(target, 0, rows - 1));
}

void UniformListView::keyPressEvent(QKeyEvent *event)
{
    // Entered by Tab, the list frames its first line without selecting it. Home or Up there
    // moves nowhere, yet the user asked for that line: select it, as a list box does.
    const QModelIndex framed = currentIndex();
    const bool framedOnly = framed.isValid() && !selectionModel()->isSelected(framed);
    QAbstractItemView::keyPressEvent(event);
    if (framedOnly && currentIndex() == framed && movesAlongTheLines(*event))
        selectionModel()->select(framed, QItemSelectionModel::ClearAndSelect);
}

// Only the left button picks a line, as in a desktop list box: a right or middle click on a line
// would otherwise replace whatever the user has typed but not saved with the line's record. A
// click below the last line picks nothing and keeps the line picked: clearing it would leave
// MODIFICA refusing the edited boxes, and picking the line again would replace the edits.
void UniformListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        QAbstractItemView::mousePressEvent(event);
}

void UniformListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QAbstractItemView::mouseDoubleClickEvent(event);
}

// With one line to pick, Ctrl+click and Ctrl+Space on the picked line would leave no line
// selected, and MODIFICA and CANCELLA then refuse the boxes: as in a desktop list box, the line
// stays picked.
QItemSelectionModel::SelectionFlags UniformListView::selectionCommand(const QModelIndex &index,
                                                                      const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command
        = QAbstractItemView::selectionCommand(index, event);
    if (selectionMode() == SingleSelection && command.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::NoUpdate;
    return command;
}

bool UniformListView::movesAlongTheLines(const QKeyEvent &event)
{
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

int UniformListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int UniformListView::verticalOffset() const
{
    return firstVisibleRow() * lineSize().height();
}

bool UniformListView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void UniformListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const QRect area = rect.normalized();
    const QSize line = lineSize();
    const int top = std::max(rowAtY(area.top(), line.height()), 0);
    const int bottom = std::min(rowAtY(area.bottom(), line.height()), rowCount() - 1);
    QItemSelection selection;
    if (top <= bottom && rowsRect(top, bottom, line).intersects(area))
        selection.select(rowIndex(top), rowIndex(bottom));
    selectionModel()->select(selection, command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection &selection) const
{
    const QSize line = lineSize();
    // Only the rows on screen: a range of a million rows must not become a rectangle that tall.
    const int first = firstVisibleRow();
    const int last = first + wholeRowsShown(line.height());
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        if (range.parent() != rootIndex())
            continue;
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last);
        if (top <= bottom)
            region += rowsRect(top, bottom, line);
    }
    return region;
}

void UniformListView::paintEvent(QPaintEvent *event)
{
    const int rows = rowCount();
    if (rows == 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State baseState = option.state;
    const QSize line = lineSize();
    const QRect exposed = event->rect();
    const int top = std::max(rowAtY(exposed.top(), line.height()), 0);
    const int bottom = std::min(rowAtY(exposed.bottom(), line.height()), rows - 1);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    for (int row = top; row <= bottom; ++row) {
        const QModelIndex index = rowIndex(row);
        option.rect = rowsRect(row, row, line);
        option.state = baseState;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focused && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void UniformListView::updateGeometries()
{
    const QSize line = lineSize();
    const int shown = wholeRowsShown(line.height());
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, rowCount() - shown));
    vertical->setSingleStep(1);
    vertical->setPageStep(shown);
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setRange(0, line.width() - viewport()->width());
    horizontal->setSingleStep(line.height());
    horizontal->setPageStep(viewport()->width());
    QAbstractItemView::updateGeometries();
    showOrHideVerticalBar();
}

// A scroll area shows or hides a scroll bar that its range calls for only on the next pass of the
// event loop, after the lines have been painted as wide as before; then it paints them all again.
// Laid out now, the lines are painted once.
void UniformListView::showOrHideVerticalBar()
{
    const QScrollBar *vertical = verticalScrollBar();
    const bool needed = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
        || (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
            && vertical->minimum() < vertical->maximum());
    if (needed == vertical->isVisibleTo(this))
        return;
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layoutRequest);
}

void UniformListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    if (hasFocus())
        tellScreenReader(QAccessible::Focus, current);
}

void UniformListView::selectionChanged(const QItemSelection &selected,
                                       const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!selected.isEmpty())
        tellScreenReader(QAccessible::Selection, selected.constFirst().topLeft());
}

void UniformListView::tellScreenReader(QAccessible::Event type, const QModelIndex &line)
{
    if (!QAccessible::isActive() || !line.isValid())
        return;
    QAccessibleEvent event(this, type);
    event.setChild(line.row());
    QAccessible::updateAccessibility(&event);
}

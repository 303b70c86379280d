#include "ArchiveListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

ArchiveListView::ArchiveListView(QWidget *parent) : QListView(parent)
{
    // Lines and scroll offsets are counted from the left edge; the list's texts are Latin.
    setLayoutDirection(Qt::LeftToRight);
    setUniformItemSizes(true);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    // A pressed button scrolls the lines only once the pointer leaves the list, as in a desktop
    // list box. Qt's margin of 16 pixels covers the lines at the edge: a pixel's tremor of the
    // hand there scrolled on and picked the lines that came under the pointer.
    setAutoScrollMargin(0);
}

QModelIndex ArchiveListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    switch (action) {
    case MoveLeft:
    case MoveRight:
        // One column: the arrows bring the rest of a long line into view instead.
        horizontalScrollBar()->triggerAction(action == MoveLeft
                                                 ? QAbstractSlider::SliderSingleStepSub
                                                 : QAbstractSlider::SliderSingleStepAdd);
        return currentIndex();
    case MoveEnd: // with no line yet too, where Qt's view goes to the first
        return model() ? model()->index(model()->rowCount(rootIndex()) - 1, 0, rootIndex())
                       : QModelIndex();
    default:
        return QListView::moveCursor(action, modifiers);
    }
}

void ArchiveListView::keyPressEvent(QKeyEvent *event)
{
    // Entered by Tab, the list frames its first line without selecting it. Home or Up there
    // moves nowhere, yet the user asked for that line: select it, as a list box does.
    const QModelIndex framed = currentIndex();
    const bool framedOnly = framed.isValid() && !selectionModel()->isSelected(framed);
    if (m_mayPick && wouldPick(*event) && !m_mayPick()) {
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
    if (framedOnly && currentIndex() == framed && movesAlongTheLines(*event))
        selectionModel()->select(framed, QItemSelectionModel::ClearAndSelect);
}

// Only the left button picks a line, as in a desktop list box: a right or middle click on a line
// would otherwise replace whatever the user has typed but not saved with the line's record. A
// click below the last line picks nothing and keeps the line picked: clearing it would leave
// MODIFICA refusing the edited boxes, and picking the line again would replace the edits.
void ArchiveListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid())
        return;
    // A plain click picks the line, the one already picked too; Ctrl and Shift gather lines.
    const bool picks = !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
    if (picks && m_mayPick && !m_mayPick())
        return;
    QListView::mousePressEvent(event);
}

// Typing in the list goes to the line that starts with the keys typed, and picks it.
void ArchiveListView::keyboardSearch(const QString &search)
{
    if (!m_mayPick || m_mayPick())
        QListView::keyboardSearch(search);
}

// Whether the key would select another line alone, or the line only framed.
bool ArchiveListView::wouldPick(QKeyEvent &event)
{
    const QModelIndex current = currentIndex();
    const bool framedOnly = current.isValid() && !selectionModel()->isSelected(current);
    if (event.key() == Qt::Key_Space && event.modifiers() == Qt::NoModifier)
        return framedOnly;
    if (!movesAlongTheLines(event))
        return false;
    static const std::pair<int, CursorAction> kMoves[] = {
        {Qt::Key_Up, MoveUp},         {Qt::Key_Down, MoveDown},
        {Qt::Key_PageUp, MovePageUp}, {Qt::Key_PageDown, MovePageDown},
        {Qt::Key_Home, MoveHome},     {Qt::Key_End, MoveEnd},
    };
    for (const auto &[key, action] : kMoves) {
        if (key == event.key()) {
            const QModelIndex next = moveCursor(action, event.modifiers());
            return next.isValid() && (next != current || framedOnly);
        }
    }
    return false;
}

void ArchiveListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QListView::mouseDoubleClickEvent(event);
}

// With one line to pick, Ctrl+click and Ctrl+Space on the picked line would leave no line
// selected, and MODIFICA and CANCELLA then refuse the boxes: as in a desktop list box, the line
// stays picked.
QItemSelectionModel::SelectionFlags ArchiveListView::selectionCommand(const QModelIndex &index,
                                                                      const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (selectionMode() == SingleSelection && command.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::NoUpdate;
    return command;
}

bool ArchiveListView::movesAlongTheLines(const QKeyEvent &event)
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

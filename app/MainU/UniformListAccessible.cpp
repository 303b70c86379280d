#include "UniformListAccessible.h"

#include "UniformListView.h"

#include <QItemSelectionModel>

namespace {

QAccessibleInterface *createForUniformList(const QString &className, QObject *object)
{
    if (className == QLatin1String(UniformListView::staticMetaObject.className()))
        return new UniformListAccessible(static_cast<UniformListView *>(object));
    return nullptr;
}

} // namespace

UniformListAccessible::UniformListAccessible(UniformListView *view)
    : QAccessibleWidget(view, QAccessible::List)
{
}

UniformListAccessible::~UniformListAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_lines))
        QAccessible::deleteAccessibleInterface(id);
}

void UniformListAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(createForUniformList);
        return true;
    }();
    Q_UNUSED(installed);
}

UniformListView *UniformListAccessible::view() const
{
    return static_cast<UniformListView *>(widget());
}

int UniformListAccessible::childCount() const
{
    return view()->rowCount();
}

QAccessibleInterface *UniformListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const QAccessible::Id id = m_lines.value(index))
        return QAccessible::accessibleInterface(id);
    auto *line = new UniformListLineAccessible(view(), index);
    m_lines.insert(index, QAccessible::registerAccessibleInterface(line));
    return line;
}

int UniformListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || child->role() != QAccessible::ListItem || child->parent() != this)
        return -1;
    const int row = static_cast<const UniformListLineAccessible *>(child)->row();
    return row < childCount() ? row : -1;
}

QAccessibleInterface *UniformListAccessible::childAt(int x, int y) const
{
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *UniformListAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

UniformListLineAccessible::UniformListLineAccessible(UniformListView *view, int row)
    : m_view(view), m_row(row)
{
}

QModelIndex UniformListLineAccessible::index() const
{
    if (!m_view || !m_view->model())
        return {};
    return m_view->model()->index(m_row, 0, m_view->rootIndex());
}

bool UniformListLineAccessible::isValid() const
{
    return index().isValid();
}

QWindow *UniformListLineAccessible::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *UniformListLineAccessible::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

QString UniformListLineAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? index().data(Qt::DisplayRole).toString() : QString();
}

QRect UniformListLineAccessible::rect() const
{
    const QRect shown = m_view ? m_view->visualRect(index()) : QRect();
    if (shown.isEmpty())
        return {};
    return {m_view->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
}

QAccessible::State UniformListLineAccessible::state() const
{
    QAccessible::State state;
    const QModelIndex line = index();
    if (!line.isValid())
        return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = m_view->selectionModel()->isSelected(line);
    state.focused = m_view->hasFocus() && m_view->currentIndex() == line;
    const QRect shown = m_view->visualRect(line);
    state.offscreen = !m_view->viewport()->rect().intersects(shown);
    state.invisible = state.offscreen;
    return state;
}

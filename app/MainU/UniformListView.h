#pragma once

#include <QAbstractItemView>
#include <QAccessible>

// A one-column list whose lines all have the size of the first line, laid out by arithmetic
// alone: showing, scrolling and selecting in a list of a million lines costs what it costs in a
// list of ten. The vertical scroll bar counts lines, the horizontal one pixels.
class UniformListView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit UniformListView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    // The lines of the list: the model's rows under the root.
    int rowCount() const;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    // Tell a screen reader which line has become current or selected.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;

private:
    static bool movesAlongTheLines(const QKeyEvent &event);
    QModelIndex rowIndex(int row) const;
    // The size of every line: the first line's size hint, at least as wide as the viewport.
    QSize lineSize() const;
    int firstVisibleRow() const;
    void showOrHideVerticalBar();
    // Lines that fit whole in the viewport, at least one.
    int wholeRowsShown(int lineHeight) const;
    // The row under viewport height y, which may lie above or below the list.
    int rowAtY(int y, int lineHeight) const;
    QRect rowsRect(int top, int bottom, const QSize &line) const;
    void tellScreenReader(QAccessible::Event type, const QModelIndex &line);
};

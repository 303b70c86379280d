#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class UniformListView;

// What a screen reader sees of a UniformListView: a list whose children are its lines, made
// only when asked for, so that a list of a million lines costs nothing until it is read.
class UniformListAccessible : public QAccessibleWidget
{
public:
    explicit UniformListAccessible(UniformListView *view);
    ~UniformListAccessible() override;

    // Serves UniformListView to Qt's accessibility; installed once, by the first view.
    static void installFactory();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    UniformListView *view() const;

    mutable QHash<int, QAccessible::Id> m_lines; // the lines asked for so far, by row
};

// One line of the list, known by its row: it reads the view whenever it is asked.
class UniformListLineAccessible : public QAccessibleInterface
{
public:
    UniformListLineAccessible(UniformListView *view, int row);

    int row() const { return m_row; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    QModelIndex index() const;

    QPointer<UniformListView> m_view;
    int m_row = 0;
};

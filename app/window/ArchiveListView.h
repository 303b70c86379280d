#pragma once

#include <QListView>

#include <functional>

// The archive list: Qt's list view, its lines all the size of the first, with the ways of a
// desktop list box that the window needs. Only the left button picks a line; a picked line stays
// picked; Left and Right bring the rest of a long line into view; a held button scrolls the
// lines only once the pointer leaves the list. A fill is laid out in one pass (about 40 ms for
// a million lines): laid out in batches, the list met keys, clicks and scrolling with lines not
// laid out yet.
class ArchiveListView : public QListView
{
    Q_OBJECT

public:
    explicit ArchiveListView(QWidget *parent = nullptr);

    // Asked before a click or a key would pick a line (and so replace the boxes): false leaves
    // the list as it is, its selection and current line included.
    void setMayPick(std::function<bool()> mayPick) { m_mayPick = std::move(mayPick); }
    void keyboardSearch(const QString &search) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    static bool movesAlongTheLines(const QKeyEvent &event);
    bool wouldPick(QKeyEvent &event);

    std::function<bool()> m_mayPick;
};

#pragma once

#include <QStyledItemDelegate>

// Paints a line only as far as the view shows it. Laying text out is the dearest part of
// painting a line, and list lines run far past the right edge: cut there, a screenful of lines
// costs a screenful of characters.
class VisiblePartDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    // The start of text that reaches past width, with room to spare for kerning and margins.
    static QString shownPart(const QString &text, const QFontMetrics &metrics, int width);
};

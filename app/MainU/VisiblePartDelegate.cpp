#include "VisiblePartDelegate.h"

#include "common/OneLine.h"

#include <QAbstractItemView>
#include <QApplication>

void VisiblePartDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyleOptionViewItem line = option;
    initStyleOption(&line, index);
    // A line break or tab stored in a field would end the line there with an ellipsis, hiding the
    // rest of the record. (The delegate has turned a line feed into a line separator by now.)
    line.text = OneLine::withBlanks(line.text);
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        line.text = shownPart(line.text, QFontMetrics(line.font),
                              view->viewport()->width() - option.rect.left());
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &line, painter, widget);
}

QString VisiblePartDelegate::shownPart(const QString &text, const QFontMetrics &metrics, int width)
{
    const int reach = width + 2 * metrics.maxWidth();
    int advance = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        advance += metrics.horizontalAdvance(text.at(i));
        if (advance > reach)
            return text.left(i + 1);
    }
    return text;
}

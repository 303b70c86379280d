#include "EtchedGroupBox.h"

#include <QPainter>

EtchedGroupBox::EtchedGroupBox(const QString &title, QWidget *parent) : QGroupBox(title, parent) { }

void EtchedGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Window);
    const QFontMetrics metrics = fontMetrics();
    // The frame's top line runs through the middle of the caption.
    const QRect frame = rect().adjusted(0, metrics.height() / 2 - 1, -1, -1);
    painter.setPen(face.lighter(150));
    painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(face.darker(200));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption, face);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

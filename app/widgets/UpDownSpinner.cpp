#include "UpDownSpinner.h"

#include "app/texts/MainTexts.h"

#include "common/IntegerValue.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

UpDownSpinner::UpDownSpinner(QLineEdit *box, int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_box(box), m_up(new QToolButton(this)), m_down(new QToolButton(this)),
      m_minimum(minimum), m_maximum(maximum)
{
    for (QToolButton *button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setIconSize(QSize(7, 7));
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    // An arrow shows no text: a screen reader names it after the box it steps.
    m_up->setAccessibleName(MainTexts::kStepUpName.arg(box->accessibleName()));
    m_down->setAccessibleName(MainTexts::kStepDownName.arg(box->accessibleName()));
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    m_box->installEventFilter(this);
}

void UpDownSpinner::stepBy(int steps)
{
    const auto value = integerValue(m_box->text());
    if (!value)
        return;
    const qint64 next
        = std::clamp<qint64>(qint64(*value) + qint64(steps) * m_step, m_minimum, m_maximum);
    // A value stored outside the range stays put when the arrow points away from the range:
    // down on -10 must not give 0, nor up on 700 give 650.
    if ((steps > 0 && next < *value) || (steps < 0 && next > *value))
        return;
    m_box->setText(QString::number(next));
}

bool UpDownSpinner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownSpinner::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

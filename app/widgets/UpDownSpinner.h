#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrow buttons that steps the number in a read-only box: up adds the step, down takes
// it away, kept within the range without wrapping; a number outside the range moves only into it.
// The Up and Down keys do the same while the box has the focus. A box whose text is not a number
// is left as it is. The arrows take their names for a screen reader from the box's, which is to
// be set before the spinner is made.
class UpDownSpinner : public QWidget
{
    Q_OBJECT

public:
    UpDownSpinner(QLineEdit *box, int minimum, int maximum, QWidget *parent);

    // Moves the box's value by steps times the step (negative: down).
    void stepBy(int steps);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *m_box = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_step = 5;
};

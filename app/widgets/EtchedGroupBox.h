#pragma once

#include <QGroupBox>

// A group box drawn as the classic desktop draws one, whatever the style: an etched frame, a dark
// line with a light line beside it, that shows on the window's medium grey (the style's own frame
// was grey on grey), and the caption on the frame's top line, a little way in, on the window's
// colour. Only the drawing differs: the box's size and its controls' places are the caller's.
class EtchedGroupBox : public QGroupBox
{
public:
    static constexpr int kCaptionIndent = 8;

    EtchedGroupBox(const QString &title, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include "labels/LabelPages.h"
#include "labels/LabelSheet.h"

#include <QImage>
#include <QWidget>

// One label sheet as it will print, fitted to the widget: the A4 page, each label's outline in
// grey where the shift puts it, and the labels drawn by the renderer the print uses.
class LabelSheetPreview : public QWidget
{
    Q_OBJECT

public:
    explicit LabelSheetPreview(QWidget *parent = nullptr);

    void setSheet(const LabelSheet &sheet, const QPointF &shiftMm, const LabelPage &page);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void draw();

    LabelSheet m_sheet;
    QPointF m_shiftMm;
    LabelPage m_page;
    QImage m_image;
};

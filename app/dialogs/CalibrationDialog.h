#pragma once

#include "envelope/CalibrationSheet.h"

#include <QDialog>

#include <vector>

class QDoubleSpinBox;
class QPushButton;

// PROVA's question once the sheet is printed: where each cross landed on the sheet's rulers.
class CalibrationDialog : public QDialog
{
    Q_OBJECT

public:
    CalibrationDialog(const std::vector<CalibrationSheet::Cross> &crosses, const QSizeF &pageMm,
                      QWidget *parent = nullptr);

    // Where each cross landed, in mm from the page's left and top edges, in the crosses' order.
    std::vector<QPointF> measured() const;
    void setMeasured(std::size_t cross, const QPointF &mm);
    QPushButton *savePdfButton() const { return m_savePdf; }

private:
    std::vector<std::pair<QDoubleSpinBox *, QDoubleSpinBox *>> m_boxes;
    QPushButton *m_savePdf = nullptr;
};

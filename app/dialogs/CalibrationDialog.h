#pragma once

#include "common/AlignmentSettings.h"
#include "envelope/CalibrationSheet.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// PROVA's question once the sheet is printed: where each cross landed, measured from the paper's
// left and top edges, or where the two folds crossed the scales. It shows the offsets the
// answer gives, and says those beyond a box's range; Salva (also Enter) takes them, Annulla
// nothing.
class CalibrationDialog : public QDialog
{
    Q_OBJECT

public:
    CalibrationDialog(const std::vector<CalibrationSheet::Cross> &crosses, const Offsets &current,
                      QWidget *parent = nullptr);

    // The offsets the typed readings give: from the four distances when all are there, else from
    // the two fold readings; nothing until one or the other is complete.
    std::optional<Offsets> offsets() const;

signals:
    void savePdfPressed(); // Salva PDF...: the sheet into a file, the question still open

private:
    QLineEdit *addBox(const QString &name, bool signedReading);
    void showResult();

    std::vector<CalibrationSheet::Cross> m_crosses;
    Offsets m_current;
    std::vector<QLineEdit *> m_distances; // addressee left, top, sender left, top
    QLineEdit *m_foldAcross = nullptr;
    QLineEdit *m_foldDown = nullptr;
    QLabel *m_result = nullptr;
    QPushButton *m_save = nullptr;
};

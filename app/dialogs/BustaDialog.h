#pragma once

#include "common/EnvelopeFormat.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QSpinBox;
class TurnPicture;

// BUSTA: the envelope's format (the A4 sheet, a standard envelope or a size of its own) and who
// turns the page onto it, with a sentence and a picture of where the sender lands.
class BustaDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BustaDialog(const EnvelopeFormat &format, QWidget *parent = nullptr);

    // What the dialog shows chosen now.
    EnvelopeFormat format() const;

private:
    QWidget *buildFormats(const EnvelopeFormat &format);
    QWidget *buildTurns(PageTurn turn);
    void showChoice();

    QButtonGroup *m_papers = nullptr;
    QButtonGroup *m_turns = nullptr;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
    QLabel *m_sentence = nullptr;
    TurnPicture *m_picture = nullptr;
};

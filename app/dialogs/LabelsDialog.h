#pragma once

#include "labels/LabelPages.h"
#include "labels/LabelSettings.h"
#include "labels/SheetCatalogue.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class LabelSheetPreview;
class PdfFileChooser;
class Prompts;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Etichette - PLINARO": the addresses on a sheet of labels chosen from the table, the desktop's
// templates or "Personalizzato", from its first free label, previewed sheet by sheet, printed as
// one job, saved as a PDF, or tried on plain paper as the outline of every label. The sheet, its
// shift and the sender's choice are kept in the settings at every print, save and close.
class LabelsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Setup
    {
        std::vector<LabelAddress> addresses;
        QFont blockFont; // the envelope's addressee font
        // Sends a job to the envelope's printer: send is called with the printer's name.
        std::function<void(const std::function<void(const QString &printer)> &)> print;
        SheetCatalogue catalogue;
        QString settingsFolder; // where Etichette.ini is
        // Runs a command of the dialog and reports what it throws, as the window's do.
        std::function<void(const std::function<void()> &)> guarded;
    };

    LabelsDialog(Setup setup, Prompts &prompts, PdfFileChooser &chooser, QWidget *parent = nullptr);

    void printLabels();
    void saveLabelsPdf();
    void printOutline();

protected:
    void done(int result) override;

private:
    void buildControls();
    void fillSheets();
    void showSheet();
    void takeCustomNumbers();
    void takeShift();
    void replan();
    void showPage();
    LabelSheet chosenSheet() const;
    bool isCustomChosen() const;
    // False, having said so, when the sheet makes no labels or the user keeps blocks unprinted.
    bool readyToPrint();
    void saveSettings();

    Setup m_setup;
    Prompts &m_prompts;
    PdfFileChooser &m_chooser;
    LabelSettingsStore m_store;
    LabelSettings m_settings;
    LabelPlan m_plan;
    int m_pageShown = 0;
    bool m_updating = false; // controls being set from the sheet: no change of the user's

    QLabel *m_count = nullptr;
    QComboBox *m_sheetChoice = nullptr;
    std::array<QSpinBox *, 2> m_counts {}; // columns, rows
    std::array<QDoubleSpinBox *, 6> m_lengths {}; // width, height, top, left, pitch x, pitch y
    QLabel *m_problem = nullptr;
    QSpinBox *m_firstFree = nullptr;
    QLabel *m_firstFreePlace = nullptr;
    QDoubleSpinBox *m_shiftX = nullptr;
    QDoubleSpinBox *m_shiftY = nullptr;
    QCheckBox *m_withSender = nullptr;
    LabelSheetPreview *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_savePdf = nullptr;
    QPushButton *m_outline = nullptr;
};

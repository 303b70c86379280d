#pragma once

#include "common/AddressFields.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class LabelsDialog;
class PdfFileChooser;
class Prompts;
class QAction;
class QMenu;
class QWidget;

// ALTRO's "Stampa etichette...": opens "Etichette - PLINARO" for the addresses the window hands
// over, on the envelope's printer and in its font. One dialog at a time: a second click brings the
// open one to the front.
class LabelsAction : public QObject
{
    Q_OBJECT

public:
    // What the labels take from the window, asked each time the dialog opens.
    struct Window
    {
        QWidget *widget = nullptr; // the dialog's parent
        std::function<std::vector<AddressFields>()> addresses; // the selected or listed lines
        // Sends a job through the envelope's printer choice (see PrinterChoice::print).
        std::function<void(const std::function<void(const QString &printer)> &)> print;
        std::function<bool()> capitals; // the envelope's block in capitals
        std::function<PdfFileChooser &()> pdfChooser;
        std::function<void(const std::function<void()> &)> guarded;
        QFont blockFont; // the envelope's addressee font
        QString settingsFolder; // where the user's settings are
    };

    LabelsAction(QMenu &menu, Window window, Prompts &prompts);

    void openDialog();

private:
    Window m_window;
    Prompts &m_prompts;
    QAction *m_action = nullptr;
    QPointer<LabelsDialog> m_dialog;
};

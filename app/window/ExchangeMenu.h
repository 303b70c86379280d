#pragma once

#include "app/dialogs/ExchangeDialogs.h"

#include <QObject>

#include <functional>

class Prompts;
class QAction;
class TMainFM;

// ALTRO's commands that move addresses in and out of the archive: "Importa indirizzi..." asks for
// a file, shows its rows as they will be stored and appends them in one step; "Esporta
// indirizzi..." writes the archive's live records (or the selected lines, when several are) to a
// CSV or vCard file; "Stampa le buste selezionate..." is STAMPA.
class ExchangeMenu : public QObject
{
    Q_OBJECT

public:
    ExchangeMenu(TMainFM &window, Prompts &prompts);

    // Tests hand in dialogs that answer at once; the window's own are used otherwise.
    void setDialogs(ExchangeDialogs *dialogs) { m_dialogs = dialogs ? dialogs : &m_windowDialogs; }
    QAction *importAction() const { return m_import; }
    QAction *exportAction() const { return m_export; }
    QAction *printSelectedAction() const { return m_printSelected; }

    void importAddresses();
    void exportAddresses();

private:
    TMainFM &m_window;
    Prompts &m_prompts;
    WindowExchangeDialogs m_windowDialogs;
    ExchangeDialogs *m_dialogs = &m_windowDialogs;
    QAction *m_import = nullptr;
    QAction *m_export = nullptr;
    QAction *m_printSelected = nullptr;
};

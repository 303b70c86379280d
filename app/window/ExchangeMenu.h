#pragma once

#include "app/dialogs/ExchangeDialogs.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class AddressArchive;
class Prompts;
class QAction;
class QMenu;
class QWidget;

// ALTRO's commands that move addresses in and out of the archive: "Importa indirizzi..." asks for
// a file, shows its rows as they will be stored and appends them in one step; "Esporta
// indirizzi..." writes the archive's live records (or the selected lines, when several are) to a
// CSV or vCard file; "Stampa le buste selezionate..." is STAMPA.
class ExchangeMenu : public QObject
{
    Q_OBJECT

public:
    // What the commands take from the window, and nothing more.
    struct Window
    {
        QWidget *widget = nullptr; // the dialogs' parent
        std::function<AddressFields()> boxes; // the sender a row without one takes
        std::function<std::vector<qint64>()> selectedRecords; // in the list's order
        std::function<void()> printSelected; // STAMPA
        std::function<void()> listChanged; // records were added: the list shows them
        std::function<void(const std::function<void()> &)> guarded;
        std::function<QStringList()> settingsFiles; // files an export must never replace
    };

    ExchangeMenu(QMenu &menu, AddressArchive &archive, ExchangeDialogs &dialogs, Window window,
                 Prompts &prompts);

    void importAddresses();
    void exportAddresses();

private:
    AddressArchive &m_archive;
    ExchangeDialogs &m_dialogs;
    Window m_window;
    Prompts &m_prompts;
};

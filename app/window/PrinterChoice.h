#pragma once

#include "envelope/CupsQueue.h"

#include <QString>

#include <functional>

class AlignmentStore;
class Prompts;

// The printer the envelopes go to: the one Allinea.ini names, until BUSTA chooses another and
// makes its profile the one in use. A print through it that finds the printer gone says so and
// offers the system's default printer instead.
class PrinterChoice
{
public:
    PrinterChoice(AlignmentStore &store, Prompts &prompts);

    // The chosen printer; empty for the system's default.
    const QString &printer() const { return m_printer; }

    // Makes the printer the chosen one and its profile the values in use (see
    // AlignmentStore::usePrinter). Throws SettingsError as a save does; the choice stays as it was.
    void choose(const QString &printer);

    // The print service's printers, none when it does not run or answer: BUSTA still offers the
    // system's default printer, and the print tells what is wrong.
    static CupsQueue::Printers listed();

    // Calls print with the chosen printer. When that printer is gone (PrintError PrinterGone), the
    // user is asked whether to print on the system's default printer instead: yes calls print
    // again with no name, no sends nothing. Every other error goes on up.
    void print(const std::function<void(const QString &printer)> &print) const;

private:
    AlignmentStore &m_store;
    Prompts &m_prompts;
    QString m_printer;
};

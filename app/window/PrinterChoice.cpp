#include "PrinterChoice.h"

#include "app/texts/PrintTexts.h"

#include "alignment/AlignmentStore.h"
#include "common/Prompts.h"
#include "envelope/PrintError.h"

PrinterChoice::PrinterChoice(AlignmentStore &store, Prompts &prompts)
    : m_store(store), m_prompts(prompts), m_printer(store.printer())
{
}

void PrinterChoice::choose(const QString &printer)
{
    m_store.usePrinter(printer);
    m_printer = printer;
}

CupsQueue::Printers PrinterChoice::listed()
{
    try {
        return CupsQueue::printers();
    } catch (const PrintError &) {
        return {};
    }
}

void PrinterChoice::print(const std::function<void(const QString &printer)> &print) const
{
    try {
        print(m_printer);
    } catch (const PrintError &error) {
        if (error.kind() != PrintError::Kind::PrinterGone || m_printer.isEmpty())
            throw;
        if (m_prompts.confirm(PrintTexts::kPrinterGone.arg(m_printer)))
            print(QString());
    }
}

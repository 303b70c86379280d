#include "PrintCommand.h"

#include "PrinterChoice.h"
#include "app/dialogs/PrintQuestions.h"
#include "app/texts/ExchangeTexts.h"
#include "app/texts/PrintTexts.h"

#include "archive/ArchiveCommands.h"
#include "common/Prompts.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/QREPU/QREPU.h"
#include "envelope/QREPU/ReportProgressWindow.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QStringList>

PrintCommand::PrintCommand(Prompts &prompts, const ArchiveCommands &commands,
                           const PrinterChoice &printers, PrintQuestions &questions, TQRFM &report,
                           QPushButton &stampaButton)
    : m_prompts(prompts), m_commands(commands), m_printers(printers), m_questions(questions),
      m_report(report), m_stampa(stampaButton)
{
}

bool PrintCommand::printPair(const AddressFields &pair, const AlignmentSettings &offsets,
                             const EnvelopeFormat &format)
{
    if (!mayPrintAddresses({{QString(), pair}}, offsets, format))
        return false;
    ComposeEnvelope(m_report, pair, offsets, format);
    m_report.setFormat(format);
    if (!m_questions.allow(m_printers.printer(), format, {m_report.QREP()}))
        return false;
    sendOneJobAtATime(format);
    return true;
}

bool PrintCommand::printRecords(const std::vector<qint64> &records,
                                const AlignmentSettings &offsets, const EnvelopeFormat &format)
{
    std::vector<EnvelopeLayout> pages;
    std::vector<EnvelopeToPrint> envelopes;
    QStringList unprintable;
    for (qint64 index : records) {
        const AddressRecord record = m_commands.recordAt(index);
        const AddressFields fields = record.addressFields();
        if (!NameLinesFilled(fields)) {
            unprintable.append(record.text(Field::RecordNumber));
            continue;
        }
        ComposeEnvelope(m_report, fields, offsets, format);
        pages.push_back(m_report.QREP());
        envelopes.push_back({record.text(Field::RecordNumber), fields});
    }
    if (pages.empty()) {
        m_prompts.error(ExchangeTexts::kNothingSelectedToPrint);
        return false;
    }
    QString question = pages.size() == 1 ? ExchangeTexts::kConfirmOneEnvelope
                                         : ExchangeTexts::kConfirmManyEnvelopes.arg(pages.size());
    if (!unprintable.isEmpty())
        question += QLatin1Char('\n')
            + ExchangeTexts::kUnprintableSelected.arg(unprintable.join(QStringLiteral(", ")));
    if (!m_prompts.confirm(question) || !mayPrintAddresses(envelopes, offsets, format)
        || !m_questions.allow(m_printers.printer(), format, pages))
        return false;
    sendOneJobAtATime(format, &pages);
    return true;
}

bool PrintCommand::mayPrintAddresses(const std::vector<EnvelopeToPrint> &envelopes,
                                     const AlignmentSettings &offsets, const EnvelopeFormat &format)
{
    return m_addressWarning.allows(m_prompts, envelopes, format.capitals,
                                   [format, offsets](const AddressLines &lines, std::size_t index) {
                                       return AddresseeLineInBottomStrip(format, offsets,
                                                                         lines.size(), index);
                                   });
}

// One print at a time: STAMPA waits until the page has gone or the print was cancelled. Disabled,
// it hands its focus on to the list, where the next key would pick a line over the typed pair: it
// takes the focus back, unless the user has put it somewhere else meanwhile.
void PrintCommand::sendOneJobAtATime(const EnvelopeFormat &format,
                                     const std::vector<EnvelopeLayout> *pages)
{
    QWidget *const window = m_stampa.window();
    const bool stampaHadFocus = m_stampa.hasFocus();
    m_stampa.setEnabled(false);
    QWidget *const handedTo = window->focusWidget();
    const auto enableAgain = qScopeGuard([this, window, stampaHadFocus, handedTo] {
        m_stampa.setEnabled(true);
        if (stampaHadFocus && window->focusWidget() == handedTo)
            m_stampa.setFocus();
    });
    ReportProgressWindow progress({PrintTexts::kProgressTitle, PrintTexts::kProgressPrinting,
                                   PrintTexts::kProgressCancel, PrintTexts::kProgressPageOf});
    m_printers.print([this, pages, &format, &progress](const QString &printer) {
        if (pages) {
            EnvelopePrinter::printOnPrinter(printer, *pages, format, &progress);
        } else {
            m_report.setPrinter(printer);
            m_report.print(&progress);
        }
    });
}

#pragma once

#include "app/dialogs/AddressWarning.h"

#include "common/AddressFields.h"
#include "common/AlignmentSettings.h"
#include "common/EnvelopeFormat.h"
#include "envelope/EnvelopeLayout.h"

#include <QtGlobal>

#include <vector>

class ArchiveCommands;
class PrintQuestions;
class PrinterChoice;
class Prompts;
class QPushButton;
class TQRFM;

// STAMPA: the pair in the boxes on one envelope, or one envelope for each selected record in one
// job. Before a page goes, the post's rules (an addressee that breaks them) and the printer's
// questions (a paper it lacks, a border that would cut); then one job at a time, with its
// progress window, STAMPA disabled until the job has gone.
class PrintCommand
{
public:
    PrintCommand(Prompts &prompts, const ArchiveCommands &commands, const PrinterChoice &printers,
                 PrintQuestions &questions, TQRFM &report, QPushButton &stampaButton);

    // True when a job went to the printer.
    bool printPair(const AddressFields &pair, const AlignmentSettings &offsets,
                   const EnvelopeFormat &format);
    // The records that lack a name line are left out, and named in the question before the job.
    bool printRecords(const std::vector<qint64> &records, const AlignmentSettings &offsets,
                      const EnvelopeFormat &format);

private:
    bool mayPrintAddresses(const std::vector<EnvelopeToPrint> &envelopes,
                           const AlignmentSettings &offsets, const EnvelopeFormat &format);
    // The pages given, or the report form's one page when there are none.
    void sendOneJobAtATime(const EnvelopeFormat &format,
                           const std::vector<EnvelopeLayout> *pages = nullptr);

    Prompts &m_prompts;
    const ArchiveCommands &m_commands;
    const PrinterChoice &m_printers;
    PrintQuestions &m_questions;
    TQRFM &m_report;
    QPushButton &m_stampa;
    AddressWarning m_addressWarning;
};

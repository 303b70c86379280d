#pragma once

#include "common/Errors.h"

#include <QString>

// The page could not be printed. The cause names the printer or the file and goes, as it is,
// into the message the user reads.
class PrintError : public PlinaroError
{
public:
    enum class Kind {
        NoDefaultPrinter, // no printer is installed, or none is the default
        SpoolerSilent, // the print spooler took the connection but did not answer in time
        PageSetupRejected, // the printer would not take the A4 landscape full-page layout
        CannotStart, // the print job or the output file could not be opened
        PageNotWritten, // the page could not be written whole to the file the job is sent from
        PrinterFailed, // the printer reported an error while the page was produced or sent, or
                       // the PDF file could not be written
    };

    PrintError(Kind kind, const QString &cause)
        : PlinaroError(cause.toStdString()), m_kind(kind), m_cause(cause)
    {
    }
    Kind kind() const { return m_kind; }
    const QString &cause() const { return m_cause; }

private:
    Kind m_kind;
    QString m_cause;
};

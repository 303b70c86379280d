#pragma once

#include "common/Errors.h"

#include <QString>

// The envelope could not be printed, or its PDF file not written. Each kind carries the data its
// message needs (the printer, the print service's answer, the file and the system's errno); the
// window's error texts word it.
class PrintError : public PlinaroError
{
public:
    enum class Kind {
        NoDefaultPrinter, // no print service runs, or it has no default printer
        PrinterGone, // printer(): the service has no printer of that name (any more)
        SpoolerSilent, // server(): took the connection and gave no answer within seconds()
        QueueStopped, // printer(): its queue would hold the job until started again
        JobRefused, // printer(), refusal(), ippStatus(), ippMessage()
        PageNotWritten, // path(): the temporary folder; osError(). Nothing was sent
    };
    // Why the print service turned the job away, from its IPP status.
    enum class Refusal {
        NotAccepting, // the queue rejects jobs
        NoSuchPrinter, // removed meanwhile
        NotAllowed, // the user may not print there
        ServiceBusy, // the service is busy
        ServiceFailed, // it ended or is unavailable, failed inside, or the connection broke
        Other,
    };

    static PrintError noDefaultPrinter() { return PrintError(Kind::NoDefaultPrinter); }
    static PrintError printerGone(const QString &printer)
    {
        PrintError error(Kind::PrinterGone);
        error.m_printer = printer;
        return error;
    }
    static PrintError spoolerSilent(const QString &server, int seconds)
    {
        PrintError error(Kind::SpoolerSilent);
        error.m_server = server;
        error.m_seconds = seconds;
        return error;
    }
    static PrintError queueStopped(const QString &printer)
    {
        PrintError error(Kind::QueueStopped);
        error.m_printer = printer;
        return error;
    }
    static PrintError jobRefused(const QString &printer, Refusal refusal, int ippStatus,
                                 const QString &ippMessage)
    {
        PrintError error(Kind::JobRefused);
        error.m_printer = printer;
        error.m_refusal = refusal;
        error.m_ippStatus = ippStatus;
        error.m_ippMessage = ippMessage;
        return error;
    }
    static PrintError onFile(Kind kind, const QString &path, int osError)
    {
        PrintError error(kind);
        error.m_path = path;
        error.m_osError = osError;
        return error;
    }

    Kind kind() const { return m_kind; }
    const QString &printer() const { return m_printer; }
    const QString &server() const { return m_server; }
    int seconds() const { return m_seconds; }
    Refusal refusal() const { return m_refusal; }
    int ippStatus() const { return m_ippStatus; }
    const QString &ippMessage() const { return m_ippMessage; }
    const QString &path() const { return m_path; }
    int osError() const { return m_osError; }

private:
    explicit PrintError(Kind kind) : PlinaroError("the envelope was not printed"), m_kind(kind) { }

    Kind m_kind;
    QString m_printer;
    QString m_server;
    int m_seconds = 0;
    Refusal m_refusal = Refusal::Other;
    int m_ippStatus = 0;
    QString m_ippMessage;
    QString m_path;
    int m_osError = 0;
};

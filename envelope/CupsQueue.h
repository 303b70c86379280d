#pragma once

#include "PrinterCapabilities.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

struct _http_s;
struct _ipp_s;
struct cups_dest_s;

// A printer's queue on the system's print service (CUPS), on one connection of its own: the
// look-up, the queue's state, its printable margins and the job. A hung service takes
// connections and never answers; every request here gives up once it has waited kAnswerBound,
// and the print is told as such instead of freezing the window for minutes.
class CupsQueue
{
public:
    static constexpr std::chrono::milliseconds kAnswerBound {3000};

    using JobOptions = std::vector<std::pair<QByteArray, QByteArray>>;

    // Connects to the service that CUPS_SERVER and client.conf name (a socket path or a host) and
    // looks up the printer of that name, or with no name the default printer, as lpstat -d finds
    // it (LPDEST, lpoptions, the server's default). Throws PrintError: NoDefaultPrinter when no
    // service runs or it has no default, PrinterGone when it has no printer of that name,
    // SpoolerSilent when it does not answer.
    explicit CupsQueue(const QString &printer = QString());
    ~CupsQueue();
    CupsQueue(const CupsQueue &) = delete;
    CupsQueue &operator=(const CupsQueue &) = delete;

    const QString &printerName() const { return m_printerName; }

    struct Printers
    {
        std::vector<QString> names; // every queue and class, by name
        QString defaultName; // as the constructor finds it; empty when there is none
    };
    // The printers of the service. Throws PrintError (NoDefaultPrinter when no service runs,
    // SpoolerSilent), as the constructor does.
    static Printers printers();

    // Throws PrintError (QueueStopped, JobRefused) when the queue would hold or refuse a job: a
    // stopped queue takes jobs and prints them all once started again, long after the user gave up.
    void checkTakesJobs() const;

    // What the printer has: its papers, their margins, its custom sizes, its driver's turn and its
    // trays. Asked of the service once per printer, driver and service in a run; after that
    // answered at once. Throws PrintError (SpoolerSilent) when the service does not answer.
    const PrinterCapabilities &capabilities() const;
    // The same for a printer by name (empty: the system's default); nothing when it cannot be
    // asked, for BUSTA, which shows what it can and leaves the errors to the print.
    static std::optional<PrinterCapabilities> capabilitiesOf(const QString &printer);

    // The name the queue shows for a job of envelopes.
    static constexpr const char *kEnvelopeJobName = "Busta";

    // Sends the PDF file as one job named jobName, a document of that name of application/pdf,
    // with the options. Throws PrintError (JobRefused, SpoolerSilent, PageNotWritten when the file
    // cannot be read back); a job left half sent is cancelled.
    void submit(const QString &pdfPath, const JobOptions &options, const char *jobName) const;

private:
    struct Deadline
    {
        std::chrono::steady_clock::time_point at;
        bool passed = false;
    };

    struct ServiceOnly
    {
    };
    // Connected to the service, with no printer looked up.
    explicit CupsQueue(ServiceOnly);
    static int waitUntilDeadline(_http_s *, void *deadline);
    void lookUp(const QString &printer);
    void startRequest() const;
    void throwIfSilent() const;
    [[noreturn]] void throwRefused() const;
    void sendDocument(const QString &pdfPath, int job, const char *jobName) const;
    PrinterCapabilities askCapabilities() const;
    _ipp_s *printerAttributes() const;
    std::optional<PpdText::Facts> ppdFacts() const;

    mutable Deadline m_deadline;
    QString m_server;
    _http_s *m_http = nullptr;
    cups_dest_s *m_dest = nullptr;
    QString m_printerName;
};

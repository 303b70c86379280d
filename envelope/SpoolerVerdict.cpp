#include "SpoolerVerdict.h"

#include <QLibrary>

#include <cups/ipp.h>

namespace SpoolerVerdict {

namespace {

// libcups is already in the process once a job has gone out: Qt's CUPS plugin brought it. Linking
// it into the program instead would load it and the nineteen libraries it needs at every start.
using LastErrorFunction = ipp_status_t (*)();

LastErrorFunction lastErrorFunction()
{
    static const auto function = reinterpret_cast<LastErrorFunction>(
        QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastError"));
    return function;
}

} // namespace

std::optional<QString> lastJobRefusal(const QString &printerName)
{
    const LastErrorFunction lastError = lastErrorFunction();
    if (!lastError)
        return std::nullopt;
    // The spooler's answer to the last request of this thread, which is the job's submission.
    const ipp_status_t status = lastError();
    if (status < IPP_STATUS_ERROR_BAD_REQUEST)
        return std::nullopt;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("la stampante %1 non accetta stampe").arg(printerName);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("la stampante %1 non esiste più").arg(printerName);
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return QStringLiteral("l'utente non può stampare su %1").arg(printerName);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_BUSY:
        return QStringLiteral("il servizio di stampa non risponde");
    default:
        return QStringLiteral("la stampante %1 ha rifiutato la stampa (errore 0x%2)")
            .arg(printerName)
            .arg(int(status), 4, 16, QLatin1Char('0'));
    }
}

} // namespace SpoolerVerdict

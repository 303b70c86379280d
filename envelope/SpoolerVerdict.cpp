#include "SpoolerVerdict.h"

#include "CupsAtRunTime.h"

#include <cups/ipp.h>

namespace SpoolerVerdict {

namespace {

using LastErrorFunction = ipp_status_t (*)();

LastErrorFunction lastErrorFunction()
{
    static const auto function = cupsFunction<LastErrorFunction>("cupsLastError");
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

#include "SpoolerVerdict.h"

#include "CupsAtRunTime.h"

#include <cups/cups.h>

namespace SpoolerVerdict {

namespace {

using LastErrorFunction = ipp_status_t (*)();

LastErrorFunction lastErrorFunction()
{
    static const auto function = cupsFunction<LastErrorFunction>("cupsLastError");
    return function;
}

// The IPP printer-state of a stopped printer.
constexpr const char *kStoppedState = "5";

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

std::optional<QString> heldJobReason(const QString &printerName)
{
    static const auto getNamedDest = cupsFunction<decltype(&cupsGetNamedDest)>("cupsGetNamedDest");
    static const auto getOption = cupsFunction<decltype(&cupsGetOption)>("cupsGetOption");
    static const auto freeDests = cupsFunction<decltype(&cupsFreeDests)>("cupsFreeDests");
    if (!getNamedDest || !getOption || !freeDests)
        return std::nullopt;
    cups_dest_t *dest = getNamedDest(CUPS_HTTP_DEFAULT, printerName.toLocal8Bit().constData(),
                                     nullptr);
    if (!dest)
        return std::nullopt; // gone: the job's submission says so
    const char *state = getOption("printer-state", dest->num_options, dest->options);
    const bool stopped = state && qstrcmp(state, kStoppedState) == 0;
    freeDests(1, dest);
    if (!stopped)
        return std::nullopt;
    return QStringLiteral("la stampante %1 è ferma: va riattivata nelle impostazioni delle "
                          "stampanti")
        .arg(printerName);
}

} // namespace SpoolerVerdict

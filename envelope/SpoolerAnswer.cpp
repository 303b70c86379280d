#include "SpoolerAnswer.h"

#include "CupsAtRunTime.h"

#include <cups/cups.h>

namespace SpoolerAnswer {

namespace {

using Clock = std::chrono::steady_clock;

// How often libcups comes back to ask whether to go on waiting: the bound holds to within this.
constexpr double kWaitSliceSeconds = 0.25;

// The libcups calls of one request.
struct CupsCalls
{
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
    decltype(&ippNewRequest) newRequest = nullptr;
    decltype(&ippAddString) addString = nullptr;
    decltype(&cupsDoRequest) doRequest = nullptr;
    decltype(&ippDelete) deleteMessage = nullptr;
    decltype(&httpClose) close = nullptr;

    bool complete() const
    {
        return server && port && encryption && connect && setTimeout && newRequest && addString
            && doRequest && deleteMessage && close;
    }
};

const CupsCalls &cupsCalls()
{
    static const CupsCalls calls {
        cupsFunction<decltype(&cupsServer)>("cupsServer"),
        cupsFunction<decltype(&ippPort)>("ippPort"),
        cupsFunction<decltype(&cupsEncryption)>("cupsEncryption"),
        cupsFunction<decltype(&httpConnect2)>("httpConnect2"),
        cupsFunction<decltype(&httpSetTimeout)>("httpSetTimeout"),
        cupsFunction<decltype(&ippNewRequest)>("ippNewRequest"),
        cupsFunction<decltype(&ippAddString)>("ippAddString"),
        cupsFunction<decltype(&cupsDoRequest)>("cupsDoRequest"),
        cupsFunction<decltype(&ippDelete)>("ippDelete"),
        cupsFunction<decltype(&httpClose)>("httpClose"),
    };
    return calls;
}

struct Deadline
{
    Clock::time_point at;
    bool passed = false;
};

// libcups calls this each time a wait slice ends without an answer: 1 waits on, 0 gives up.
int waitUntilDeadline(http_t *, void *data)
{
    auto *deadline = static_cast<Deadline *>(data);
    deadline->passed = Clock::now() >= deadline->at;
    return deadline->passed ? 0 : 1;
}

QString silence(const QString &server)
{
    return QStringLiteral("nessuna risposta da %1 entro %2 secondi")
        .arg(server)
        .arg(std::chrono::duration_cast<std::chrono::seconds>(kAnswerBound).count());
}

// Sends one request for the default destination; false when the deadline passed first. Any answer
// counts, "no default destination" too: Qt's look-up then runs as quickly. Only the name is asked
// for: the whole printer would come a few bytes a read, each read slowed by the wait.
bool answersBefore(const CupsCalls &cups, http_t *http, Deadline &deadline)
{
    cups.setTimeout(http, kWaitSliceSeconds, waitUntilDeadline, &deadline);
    ipp_t *request = cups.newRequest(IPP_OP_CUPS_GET_DEFAULT);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                   "printer-name");
    cups.deleteMessage(cups.doRequest(http, request, "/"));
    return !deadline.passed;
}

} // namespace

std::optional<QString> unanswered()
{
    const CupsCalls &cups = cupsCalls();
    if (!cups.complete())
        return std::nullopt;
    Deadline deadline {Clock::now() + kAnswerBound};
    // cupsServer() follows CUPS_SERVER and client.conf, a socket path or a host, as Qt does.
    const QString server = QString::fromLocal8Bit(cups.server());
    http_t *http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(),
                                1, int(kAnswerBound.count()), nullptr);
    // Refused at once, or no socket: nobody listens, and Qt finds no printer as quickly. Only a
    // connection that took the whole bound went unanswered.
    if (!http)
        return Clock::now() < deadline.at ? std::nullopt : std::optional(silence(server));
    const bool answered = answersBefore(cups, http, deadline);
    cups.close(http);
    return answered ? std::nullopt : std::optional(silence(server));
}

} // namespace SpoolerAnswer

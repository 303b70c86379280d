#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace SpoolerAnswer {

// The longest a print waits for the system's print spooler before it says that the spooler does
// not answer. A running spooler answers in a few milliseconds; a hung one takes the connection and
// never answers, and Qt's printer look-up then waits a minute a request with the window frozen.
inline constexpr std::chrono::milliseconds kAnswerBound {3000};

// Why the spooler is taken not to answer, in the words of the message the user reads, or nothing
// when it answered a request for its default destination within kAnswerBound. A spooler that is not
// running (the connection refused, no socket) counts as answering: Qt finds no printer at once.
std::optional<QString> unanswered();

} // namespace SpoolerAnswer

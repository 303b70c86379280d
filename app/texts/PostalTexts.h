#pragma once

#include "postal/AddressCheck.h"

#include <QString>

#include <vector>

// The words for an address that breaks the post's rules: before STAMPA and from plinaro --check.
namespace PostalTexts {

// How many envelopes the question before many names, the rest being counted.
inline constexpr size_t kEnvelopesNamed = 10;

inline const QString kPrintAnyway = QStringLiteral("Stampare lo stesso?");

// One sentence a finding: "La riga «...» supera i 44 caratteri che la posta legge."
QString finding(const AddressFinding &finding);
// Every finding of an envelope, one sentence after the other.
QString findings(const AddressFindings &findings);
// The question before one envelope is printed.
QString oneEnvelopeQuestion(const AddressFindings &findings);
// The question before printed envelopes, breaking of them: their count and the first ten.
QString manyEnvelopesQuestion(const std::vector<CheckedEnvelope> &breaking, size_t printed);
// A line of plinaro --check: "12 Mario Rossi: Manca la via."
QString checkLine(const CheckedEnvelope &envelope);

} // namespace PostalTexts

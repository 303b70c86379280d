#pragma once

#include "postal/AddressCheck.h"

#include <QString>

#include <set>
#include <vector>

class Prompts;

// An envelope about to print: its RecordNumber (empty for the pair in the boxes) and its texts.
struct EnvelopeToPrint
{
    QString recordNumber;
    AddressFields fields;
};

// The question before envelopes whose addressee breaks the post's rules: one envelope names what
// is wrong, many name how many and the first ten. An envelope the user agreed to print is not
// asked about again in this run of the program; a Cancel is not remembered. The names an address
// is checked against are read on the first print, not when the window opens.
class AddressWarning
{
public:
    // True when the envelopes may go: none breaks a rule, the user agreed before, or agrees now.
    bool allows(Prompts &prompts, const std::vector<EnvelopeToPrint> &envelopes, bool capitals,
                const BottomStripTest &inBottomStrip);

private:
    static QString keyOf(const AddressFields &fields, bool capitals);

    std::set<QString> m_agreed;
};

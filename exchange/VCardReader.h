#pragma once

#include "common/AddressFields.h"

#include <QString>
#include <QStringView>

#include <vector>

// The address cards of a vCard file (versions 2.1, 3.0 and 4.0), as address pairs: FN, or the
// name N gives, is INTEST1, ORG is INTEST2 and the card's postal address (the first of TYPE=work
// or preferred, else the first) fills the street, postal code, town and province. Folded lines,
// escaped characters and, from 2.1, CHARSET and QUOTED-PRINTABLE are read.
namespace VCard {

struct Card
{
    int line = 0; // of BEGIN:VCARD, counted from 1
    AddressFields fields;
    bool hasSender = false; // the card carries the sender of the program's own export
    bool ownExport = false; // the card is the program's own, both name lines in its property
};

std::vector<Card> read(QStringView text);

// The program's own export of one address pair as a version 4.0 card, values escaped as
// RFC 6350 has them, in UTF-8; the sender and both name lines travel in properties of its own.
QByteArray cardOf(const AddressFields &fields);

// Whether the text reads as a vCard file.
bool looksLikeVCard(QStringView text);

} // namespace VCard

#pragma once

#include "common/AddressFields.h"

#include <QString>

#include <vector>

class PostalNames;

// One printed line of an address block: its text and the fields it was made from.
struct AddressLine
{
    enum class Role {
        Name, // a name line (INTEST1, INTEST2; MITT1, MITT2), a courtesy or "c/o" line included
        Street, // VIADEST; VIA
        Locality, // "CAP TOWN PROV" (CAPDEST, CITTADEST, PROV); "CAP TOWN" (CAP, LOCAL)
        Country, // an address abroad: the country alone, from PROV
    };

    Role role = Role::Name;
    QString text;
    std::vector<Field> fields; // those whose text the line holds, in the order it holds them

    bool operator==(const AddressLine &other) const
    {
        return role == other.role && text == other.text && fields == other.fields;
    }
};

using AddressLines = std::vector<AddressLine>;

// Whether PROV names a country other than Italy, which makes the address one abroad.
bool isAddressAbroad(const AddressFields &fields, const PostalNames &names);

// The addressee block as the post reads it, top to bottom: the two name lines, the street, then
// "CAP TOWN PROV" on one line ("20121 Milano MI"); for an address abroad "CAP TOWN" and then the
// country alone, in capitals. Each field's text is trimmed, a control character in it printed as
// a blank; an empty field is left out and an empty line leaves no gap. With capitals every line
// is in capitals; a sigla always is. The archive's texts are not changed.
AddressLines addresseeLines(const AddressFields &fields, bool capitals, const PostalNames &names);
AddressLines addresseeLines(const AddressFields &fields, bool capitals);

// The sender block the same way: MITT1, MITT2, VIA, then "CAP LOCAL" on one line.
AddressLines senderLines(const AddressFields &fields);

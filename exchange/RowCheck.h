#pragma once

#include "common/AddressFields.h"

#include <QString>

#include <optional>
#include <vector>

// Why an imported row is not stored. A row is stored as SALVA would store it, or not at all:
// never cut to a field's length, never with "?" in place of a character.
struct RowProblem
{
    enum class Reason {
        TooLong, // the field holds more characters than its record field
        Unencodable, // character: one the code page cannot hold
        BadPostalCode, // a postal code that is not five digits
        NoName, // both name lines empty
        Duplicate, // the same pair as a record in the archive, or as an earlier row
    };

    Reason reason;
    Field field = Field::DeletedMark; // the field at fault, where one is
    QString character;

    bool operator==(const RowProblem &other) const
    {
        return reason == other.reason && field == other.field && character == other.character;
    }
};

// The first fault of the pair as it would be stored, or nothing when it can be stored whole.
// Duplicates are found by the import, which knows the archive. keptPostalCodes: the postal codes
// of the program's own export, which need not be five digits (SALVA took them).
std::optional<RowProblem> checkRow(const AddressFields &fields,
                                   const std::vector<Field> &keptPostalCodes = {});

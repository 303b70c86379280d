#pragma once

#include "common/AddressFields.h"

#include <QString>

#include <array>

class PostalNames;

// The import's "Prima riga": a courtesy line above the name for the rows whose second name line
// would be empty. An enum names the rows of kCourtesyLines.
enum class CourtesyLine { None, Spettle, Gentile };

struct CourtesyLineRow
{
    CourtesyLine line;
    const char16_t *text; // what INTEST1 takes; empty for None
};

inline constexpr std::array<CourtesyLineRow, 3> kCourtesyLines = {{
    {CourtesyLine::None, u""},
    {CourtesyLine::Spettle, u"Spett.le"},
    {CourtesyLine::Gentile, u"Gentile"},
}};

// With a courtesy line, a row whose first name line holds the name and whose second is empty gets
// the courtesy text as INTEST1 and the name as INTEST2, so that it prints as the design wants,
// both name lines filled. Other rows, and every row with None, are left as they are.
void applyCourtesyLine(AddressFields &fields, CourtesyLine line);

// An address abroad keeps its postcode with the town ("8001 Zürich"): when PROV names a country
// and CAPDEST is not an Italian CAP (five digits), the postcode goes in front of CITTADEST and
// CAPDEST is left empty.
void moveForeignPostcode(AddressFields &fields, const PostalNames &names);

#pragma once

#include "common/AddressFields.h"

#include <QString>

#include <array>
#include <vector>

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

// As the window's town box does: an empty PROV takes the sigla of the municipality in CITTADEST,
// when ISTAT's list has it in one province only.
void fillProvinceFromTown(AddressFields &fields, const PostalNames &names);

// A postal code the import completed: a spreadsheet read "00184" as the number 184.
struct CompletedPostalCode
{
    Field field; // CAPDEST or CAP
    QString written; // as the file holds it
    QString completed;
    bool operator==(const CompletedPostalCode &other) const
    {
        return field == other.field && written == other.written && completed == other.completed;
    }
};

// The postal codes (the addressee's and the sender's) of a row from a CSV file, as a spreadsheet or
// the program's own export left them. One of three or four digits lost its leading zeros in a
// spreadsheet and is completed to five; one the export marked with an apostrophe ("'8001", a code
// SALVA took that is not five digits) is the program's own and is kept as it is, in kept. Returns
// what was completed.
std::vector<CompletedPostalCode> completePostalCodes(AddressFields &fields,
                                                     std::vector<Field> &kept);

// The postal codes of a card of the program's own vCard export: digits, kept as SALVA took them.
void keepOwnPostalCodes(const AddressFields &fields, std::vector<Field> &kept);

// The field of a postal code as the export writes it: marked with an apostrophe when a
// spreadsheet would turn it into a number the completion cannot bring back (digits but not five
// of them, or five that start with three zeros), so that the spreadsheet keeps it as text and the
// import keeps it.
QString exportedPostalCode(const QString &code);

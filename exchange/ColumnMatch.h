#pragma once

#include "common/AddressFields.h"

#include <QString>
#include <QStringList>

#include <vector>

// What a column of an imported table holds. A first, middle and last name are joined into
// INTEST1 ("Nome Cognome"); a country other than Italy takes PROV's place; the other targets are
// the eleven fields of an address pair.
// What a column of an imported file fills: a field of the pair (the same value as its Field), a
// part of the first name line, the country, or nothing.
enum class ColumnTarget {
    INTEST1 = int(Field::INTEST1),
    INTEST2 = int(Field::INTEST2),
    VIADEST = int(Field::VIADEST),
    CAPDEST = int(Field::CAPDEST),
    CITTADEST = int(Field::CITTADEST),
    PROV = int(Field::PROV),
    MITT1 = int(Field::MITT1),
    MITT2 = int(Field::MITT2),
    VIA = int(Field::VIA),
    CAP = int(Field::CAP),
    LOCAL = int(Field::LOCAL),
    FirstName,
    MiddleName,
    LastName,
    Country, // the addressee's country: one other than Italy goes into PROV, printed last
    Ignored,
};

// Every target in the order a user picks from.
const std::vector<ColumnTarget> &allColumnTargets();
// The field a target fills, for the eleven fields; Field::DeletedMark for the others.
Field fieldOf(ColumnTarget target);
ColumnTarget targetOf(Field field);
// The headers the program's own export writes, in the fields' order.
QStringList exportHeaders();

struct ColumnMatches
{
    bool headerRow = false; // the first row names the columns and is no address
    std::vector<ColumnTarget> targets; // one a column
    // Values of columns matched by another program's header are trimmed of blanks; the
    // program's own columns keep theirs, so an export comes back as it was.
    std::vector<bool> trimmed;

    ColumnTarget targetAt(std::size_t column) const
    {
        return column < targets.size() ? targets[column] : ColumnTarget::Ignored;
    }
    // Whether one of a row's first columns fills the sender: then the row carries its own.
    bool fillsSender(std::size_t columns) const;
    void setTarget(std::size_t column, ColumnTarget target);
};

// The header as compared: lower case, without accents, letters and digits only.
QString normalizedHeader(const QString &header);
// The target a header names, or Ignored.
ColumnTarget matchHeader(const QString &header, bool *ownHeader = nullptr);
// The matches for a table whose first row is given: by header when some cell of it names a
// column, else by position in the program's own order.
ColumnMatches matchColumns(const QStringList &firstRow);
// The address pair a row gives under the matches; sender is used when no column fills it.
AddressFields fieldsOfRow(const QStringList &row, const ColumnMatches &matches,
                          const AddressFields &sender);

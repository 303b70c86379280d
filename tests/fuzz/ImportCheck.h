#pragma once

#include "FuzzCheck.h"

#include "archive/AddressRecord.h"
#include "common/OneLine.h"
#include "exchange/AddressImport.h"

// Every row of a file either is refused with a reason or is stored whole: the record gives back
// exactly the texts of the row. No text of a row holds a line break or another control character.
inline void checkEveryRowStoredWholeOrReported(const ImportSource &source)
{
    AddressFields sender;
    sender[Field::MITT1] = QStringLiteral("Mittente");
    for (const ImportRow &row : source.rows(sender)) {
        for (const QString &text : row.fields.texts) {
            for (QChar c : text)
                FUZZ_CHECK(!OneLine::isControl(c));
        }
        if (const auto problem = checkRow(row.fields)) {
            FUZZ_CHECK(problem->reason != RowProblem::Reason::Duplicate);
            continue;
        }
        AddressRecord record;
        record.setAddressFields(row.fields);
        FUZZ_CHECK(record.addressFields() == row.fields);
    }
}

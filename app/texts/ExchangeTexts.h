#pragma once

#include "exchange/AddressImport.h"

#include <QString>

// The Italian words of an import and an export: the summary and each skipped row; the window
// and the command line say the same. A file that cannot be read or written is an ExchangeError,
// worded in ErrorTexts.cpp.
namespace ExchangeTexts {

// "Lette 12 righe: 9 indirizzi salvati, 3 scartati (1 già nell'archivio)."
QString importSummary(const ImportOutcome &outcome);
// Why a row is not stored: "«Destinatario, CAP» non è un CAP di cinque cifre".
QString reason(const RowProblem &problem);
// "riga 4: ..." for one row that was not stored.
QString skippedRow(const SkippedRow &row);
// The name of a field as the user knows it from the window.
QString fieldName(Field field);
QString exportSummary(int written, const QString &path);
// An import the archive refused midway: nothing was stored.
QString nothingStored(const QString &archiveText);

} // namespace ExchangeTexts

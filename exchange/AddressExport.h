#pragma once

#include "archive/AddressArchive.h"
#include "common/AddressFields.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Address pairs written out for spreadsheets and address books: CSV in UTF-8 with a byte-order
// mark, semicolons and the eleven fields under Italian headers, as a spreadsheet set to Italian
// opens it; or vCard 4.0. The file is written whole or not at all (WholeFileWriter).
namespace AddressExport {

enum class Format { Csv, VCard };

// vCard for a name that ends in .vcf or .vcard, CSV for any other.
Format formatFor(const QString &path);

QByteArray csvHeader();
QByteArray csvLine(const AddressFields &fields);
QByteArray vcardOf(const AddressFields &fields);

// Writes the live records of the archive, or those at the indices given, in the order given.
// Returns how many it wrote; raises ExchangeError when the file cannot be written (an old file
// of that name is then left as it was) or would be the archive or one of the settings files (by
// any name, through a link too), and ArchiveError when the archive cannot be read.
int writeAll(const AddressArchive &archive, const QString &path, const QStringList &settingsFiles);
int writeSelected(const AddressArchive &archive, const std::vector<qint64> &indices,
                  const QString &path, const QStringList &settingsFiles);

} // namespace AddressExport

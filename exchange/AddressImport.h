#pragma once

#include "ColumnMatch.h"
#include "CsvReader.h"
#include "PostalSteps.h"
#include "RowCheck.h"
#include "TextDecoding.h"
#include "VCardReader.h"

#include "archive/AddressArchive.h"
#include "common/AddressFields.h"

#include <QString>

#include <vector>

// One address read from a file, with the line it starts on.
struct ImportRow
{
    int line = 0;
    AddressFields fields;
    std::vector<CompletedPostalCode> completed; // postal codes whose leading zeros came back
    std::vector<Field> keptPostalCodes; // the program's own codes, stored as they are
};

struct CompletedRow
{
    int line = 0;
    CompletedPostalCode code;
};

struct SkippedRow
{
    int line = 0;
    RowProblem problem;
};

struct ImportOutcome
{
    int read = 0;
    int stored = 0;
    std::vector<SkippedRow> skipped; // in the file's order
    std::vector<CompletedRow> completed; // of the rows stored, in the file's order
};

// A file to import, read once: a CSV table (its separator and column matches can be changed,
// as the import dialog lets the user) or the cards of a vCard file.
class ImportSource
{
public:
    enum class Format { Csv, VCard };

    // Reads the file; raises ExchangeError when it cannot be read, a quote is never closed or
    // it is larger than sizeLimit().
    static ImportSource load(const QString &path);
    // The largest file an import reads: the file is held in memory about twelve times over, so a
    // twelfth of the memory the program may have (the computer's, or a lower limit set on it).
    static qint64 sizeLimit();
    // The same from the file's bytes; vCard when the name ends in .vcf or the text starts so.
    static ImportSource fromBytes(const QByteArray &bytes, const QString &path);

    Format format() const { return m_format; }
    const QString &path() const { return m_path; }
    TextDecoding::Encoding encoding() const { return m_encoding; }
    QChar separator() const { return m_separator; }
    // Reads the table again with another separator; the matches start again from its headers.
    void setSeparator(QChar separator);
    const ColumnMatches &matches() const { return m_matches; }
    void setTarget(std::size_t column, ColumnTarget target) { m_matches.setTarget(column, target); }
    int columnCount() const;
    // The first row's cells, which name the columns when the table has a header row.
    QStringList firstRow() const;
    // "Prima riga": the courtesy line the rows with an empty second name line take.
    CourtesyLine courtesyLine() const { return m_courtesyLine; }
    void setCourtesyLine(CourtesyLine line) { m_courtesyLine = line; }

    // The addresses as they will be stored; each takes sender where the file gives none, the
    // courtesy line when chosen, and an address abroad keeps its postcode with the town; in a
    // empty province each town known to ISTAT's list gives its sigla.
    std::vector<ImportRow> rows(const AddressFields &sender) const;

private:
    void readTable();

    QString m_path;
    Format m_format = Format::Csv;
    TextDecoding::Encoding m_encoding = TextDecoding::Encoding::Utf8;
    QString m_text;
    QChar m_separator = QLatin1Char(',');
    Csv::Table m_table;
    ColumnMatches m_matches;
    std::vector<VCard::Card> m_cards;
    CourtesyLine m_courtesyLine = CourtesyLine::None;
};

// Checks every row and appends those that pass in one step (AddressArchive::BulkAppend): the
// rows are all stored or, when the archive raises ArchiveError (a full disk, the record limit) or
// the program is killed, none is. Duplicates and the record limit are checked under the
// archive's lock, so two imports of one file at once store each row once.
ImportOutcome importRows(AddressArchive &archive, const std::vector<ImportRow> &rows);

// The sender of the last live record, which rows without one take from the command line; empty
// when the archive holds none.
AddressFields senderOfLastLiveRecord(const AddressArchive &archive);

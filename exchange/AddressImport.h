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

#include <functional>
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

// A file to import: a CSV table (its separator and column matches can be changed, as the import
// dialog lets the user) or the cards of a vCard file. A table larger than kHeadBytes is held only
// by its head, the rows that end within it, which the preview shows and whose start tells the
// encoding, the separator and the columns; the import reads the rest in parts of about that
// size or smaller, so that the memory an import takes does not grow with the file.
class ImportSource
{
public:
    enum class Format { Csv, VCard };
    static constexpr qsizetype kHeadBytes = 1 << 20;

    // Reads the file, or the head of a large table: a vCard file when the name ends in .vcf or
    // .vcard or the text starts as a card does, a CSV table otherwise. Raises ExchangeError when
    // it cannot be read, a quote is never closed (in the head: the rest is checked as it is
    // imported) or it is a vCard file larger than sizeLimit().
    static ImportSource load(const QString &path);
    // The largest vCard file an import reads: its cards are held in memory about twelve times
    // over, so a twelfth of the memory the program may have (the computer's, or a lower limit).
    static qint64 sizeLimit();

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
    // The rows of the head alone when the file is larger (holdsWholeFile() false).
    std::vector<ImportRow> rows(const AddressFields &sender) const;
    // Whether rows() gives every row of the file.
    bool holdsWholeFile() const { return m_restFrom < 0; }
    // Hands take the rows of the whole file, part by part in the file's order, as rows() makes
    // them: the head's, then those of the rest read again from the file. Raises ExchangeError
    // when the rest cannot be read or a quote in it is never closed.
    using RowsTaker = std::function<void(std::vector<ImportRow> &&rows)>;
    void forEachPart(const AddressFields &sender, const RowsTaker &take) const;
    // About how many rows the whole file holds, from the head's bytes a row.
    qint64 estimatedRowCount() const;

private:
    // The file's bytes, read whole; vCard when the name ends in .vcf or the text starts so.
    static ImportSource fromBytes(const QByteArray &bytes, const QString &path);
    void readTable();
    std::vector<ImportRow> rowsOfTable(const Csv::Table &table, std::size_t first, int lineOffset,
                                       const AddressFields &sender) const;
    void applyPostalSteps(std::vector<ImportRow> &rows) const;

    QString m_path;
    Format m_format = Format::Csv;
    TextDecoding::Encoding m_encoding = TextDecoding::Encoding::Utf8;
    QString m_text;
    QChar m_separator = QLatin1Char(',');
    Csv::Table m_table;
    ColumnMatches m_matches;
    std::vector<VCard::Card> m_cards;
    CourtesyLine m_courtesyLine = CourtesyLine::None;
    qint64 m_restFrom = -1; // where the rest after the head starts in the file; -1: no rest
    qint64 m_fileSize = 0;
    int m_headLines = 0; // the line breaks of the head
};

// Checks every row and appends those that pass in one step (AddressArchive::BulkAppend): the
// rows are all stored or, when the archive raises ArchiveError (a full disk, the record limit) or
// the program is killed, none is. Duplicates and the record limit are checked under the
// archive's lock, so two imports of one file at once store each row once.
ImportOutcome importRows(AddressArchive &archive, const std::vector<ImportRow> &rows);
// The same for every row of the file, read part by part; raises ExchangeError, with nothing
// stored, when the rest of the file cannot be read.
ImportOutcome importRows(AddressArchive &archive, const ImportSource &source,
                         const AddressFields &sender);

// The sender of the last live record, which rows without one take from the command line; empty
// when the archive holds none.
AddressFields senderOfLastLiveRecord(const AddressArchive &archive);

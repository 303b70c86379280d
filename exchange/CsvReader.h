#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// Comma-, semicolon- or tab-separated text as spreadsheets and address books write it: fields in
// double quotes may hold the separator, doubled quotes and line breaks. A field is one line in
// the archive, so each run of line breaks or tabs in it becomes one blank, as a paste does.
namespace Csv {

struct Row
{
    int line = 0; // of the file, counted from 1, where the row starts
    QStringList fields;
};

struct Table
{
    std::vector<Row> rows; // rows with no text at all are left out
    // The line of a quote still open at the end of the text: the file cannot be read.
    std::optional<int> unclosedQuoteLine;
    // The line breaks of the text read, those inside quotes too: the lines a part of a file
    // holds, which the next part's line numbers start after.
    int lineBreaks = 0;
};

// The one of comma, semicolon and tab that separates the most fields in the first lines.
QChar detectSeparator(QStringView text);
Table read(QStringView text, QChar separator);

// The field as a spreadsheet wrote it with a leading apostrophe that keeps it from being run as
// a formula, without the apostrophe; any other field as it is.
QString withoutFormulaGuard(const QString &field);
// The field with that apostrophe when it starts with a character a spreadsheet would run.
QString withFormulaGuard(const QString &field);

} // namespace Csv

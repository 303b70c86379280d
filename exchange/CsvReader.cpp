#include "CsvReader.h"

#include "common/OneLine.h"

#include <algorithm>
#include <array>

namespace Csv {
namespace {

constexpr QChar kQuote = QLatin1Char('"');
constexpr QChar kApostrophe = QLatin1Char('\'');

bool isBreakOrTab(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t');
}

bool needsBlanks(QStringView field)
{
    for (QChar c : field) {
        if (OneLine::isControl(c))
            return true;
    }
    return false;
}

// Each run of line breaks or tabs as one blank, any other control character as a blank.
QString asOneLine(const QString &field)
{
    if (!needsBlanks(field))
        return field;
    QString line;
    line.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (isBreakOrTab(field[i])) {
            while (i + 1 < field.size() && isBreakOrTab(field[i + 1]))
                ++i;
            line += QLatin1Char(' ');
        } else {
            line += OneLine::isControl(field[i]) ? QLatin1Char(' ') : field[i];
        }
    }
    return line;
}

bool isBlankRow(const QStringList &fields)
{
    for (const QString &field : fields) {
        for (QChar c : field) {
            if (!c.isSpace())
                return false;
        }
    }
    return true;
}

bool startsFormula(QChar c)
{
    return QStringView(u"=+-@\t\r'").contains(c);
}

class Parser
{
public:
    Parser(QStringView text, QChar separator) : m_text(text), m_separator(separator) { }

    Table run()
    {
        Table table;
        qsizetype columns = 0;
        while (m_at < m_text.size()) {
            Row row {m_line, {}};
            row.fields.reserve(columns);
            if (!readRow(row.fields)) {
                table.unclosedQuoteLine = row.line;
                break;
            }
            columns = std::max(columns, row.fields.size());
            if (!isBlankRow(row.fields))
                table.rows.push_back(std::move(row));
        }
        table.lineBreaks = m_line - 1;
        return table;
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    QChar here() const { return m_text[m_at]; }
    bool endsField(QChar c) const
    {
        return c == m_separator || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    }

    // One row up to its line break; false when a quote is still open at the end.
    bool readRow(QStringList &fields)
    {
        for (;;) {
            QString field;
            if (!atEnd() && here() == kQuote) {
                ++m_at;
                if (!readQuoted(field))
                    return false;
            }
            // Unquoted text, or text after a closing quote, runs to the separator or line end.
            const qsizetype start = m_at;
            while (!atEnd() && !endsField(here()))
                ++m_at;
            if (field.isEmpty())
                field = m_text.mid(start, m_at - start).toString();
            else
                field += m_text.mid(start, m_at - start);
            fields.append(finished(field));
            if (atEnd())
                return true;
            const QChar end = m_text[m_at++];
            if (end == m_separator)
                continue;
            if (end == QLatin1Char('\r') && !atEnd() && here() == QLatin1Char('\n'))
                ++m_at;
            ++m_line;
            return true;
        }
    }

    // The text of a quoted field after its opening quote, up to the closing one.
    bool readQuoted(QString &field)
    {
        for (;;) {
            const qsizetype start = m_at;
            while (!atEnd() && here() != kQuote) {
                countLine();
                ++m_at;
            }
            field += m_text.mid(start, m_at - start);
            if (atEnd())
                return false;
            ++m_at; // the quote
            if (atEnd() || here() != kQuote)
                return true;
            field += kQuote; // a doubled quote is one quote
            ++m_at;
        }
    }

    // A CR LF pair is one line break, as is a CR or an LF alone.
    void countLine()
    {
        const QChar c = here();
        if (c == QLatin1Char('\n'))
            ++m_line;
        else if (c == QLatin1Char('\r')
                 && (m_at + 1 >= m_text.size() || m_text[m_at + 1] != QLatin1Char('\n')))
            ++m_line;
    }

    static QString finished(const QString &field) { return asOneLine(withoutFormulaGuard(field)); }

    QStringView m_text;
    QChar m_separator;
    qsizetype m_at = 0;
    int m_line = 1;
};

} // namespace

QChar detectSeparator(QStringView text)
{
    // Counted outside quotes over the first few lines; a tie goes to the earlier candidate.
    constexpr std::array<QChar, 3> kCandidates
        = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')};
    constexpr int kLinesLooked = 5;
    std::array<int, 3> counts {};
    bool quoted = false;
    int lines = 0;
    for (qsizetype i = 0; i < text.size() && lines < kLinesLooked; ++i) {
        const QChar c = text[i];
        if (c == kQuote)
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('\n'))
            ++lines;
        for (std::size_t k = 0; k < kCandidates.size(); ++k)
            counts[k] += !quoted && c == kCandidates[k];
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < kCandidates.size(); ++k) {
        if (counts[k] > counts[best])
            best = k;
    }
    return counts[best] > 0 ? kCandidates[best] : QLatin1Char(',');
}

Table read(QStringView text, QChar separator)
{
    return Parser(text, separator).run();
}

QString withoutFormulaGuard(const QString &field)
{
    if (field.size() >= 2 && field[0] == kApostrophe && startsFormula(field[1]))
        return field.mid(1);
    return field;
}

QString withFormulaGuard(const QString &field)
{
    if (!field.isEmpty() && startsFormula(field[0]))
        return kApostrophe + field;
    return field;
}

} // namespace Csv

#include "CsvReader.h"

#include "common/OneLine.h"

#include <array>

namespace Csv {
namespace {

constexpr QChar kQuote = QLatin1Char('"');
constexpr QChar kApostrophe = QLatin1Char('\'');

bool isBreakOrTab(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t');
}

// Each run of line breaks or tabs as one blank, any other control character as a blank.
QString asOneLine(const QString &field)
{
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
        while (m_at < m_text.size()) {
            Row row {m_line, {}};
            if (!readRow(row.fields)) {
                table.unclosedQuoteLine = row.line;
                break;
            }
            if (!row.fields.join(QString()).trimmed().isEmpty())
                table.rows.push_back(std::move(row));
        }
        return table;
    }

private:
    // One row up to its line break; false when a quote is still open at the end.
    bool readRow(QStringList &fields)
    {
        QString field;
        bool quoted = false;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at++];
            if (quoted) {
                if (c != kQuote) {
                    countLine(c);
                    field += c;
                } else if (m_at < m_text.size() && m_text[m_at] == kQuote) {
                    field += kQuote;
                    ++m_at;
                } else {
                    quoted = false;
                }
            } else if (c == kQuote && field.isEmpty()) {
                quoted = true;
            } else if (c == m_separator) {
                fields.append(finished(field));
                field.clear();
            } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                if (c == QLatin1Char('\r') && m_at < m_text.size()
                    && m_text[m_at] == QLatin1Char('\n'))
                    ++m_at;
                ++m_line;
                break;
            } else {
                field += c;
            }
        }
        fields.append(finished(field));
        return !quoted;
    }

    void countLine(QChar c)
    {
        // A CR LF pair is one line break, as is a CR or an LF alone.
        const bool pairedCr
            = c == QLatin1Char('\r') && m_at < m_text.size() && m_text[m_at] == QLatin1Char('\n');
        if ((c == QLatin1Char('\n') || c == QLatin1Char('\r')) && !pairedCr)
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

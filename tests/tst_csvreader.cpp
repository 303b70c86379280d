// The CSV reader: separators, RFC 4180 quotes, line breaks and tabs inside fields, rows and their
// line numbers, a quote left open, the separator found, the apostrophe that guards a formula.

#include "exchange/CsvReader.h"

#include <QtTest>

using Rows = QList<QStringList>;
using Lines = QList<int>;

class TestCsvReader : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void unclosedQuote_data();
    void unclosedQuote();
    void detectSeparator_data();
    void detectSeparator();
    void formulaGuard_data();
    void formulaGuard();
};

void TestCsvReader::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Lines>("lines");
    const QChar comma(u','), semicolon(u';'), tab(u'\t');
    QTest::newRow("comma") << "a,b\nc,d\n"
                           << comma << Rows {{"a", "b"}, {"c", "d"}} << Lines {1, 2};
    QTest::newRow("semicolon, a comma is text")
        << "Rossi, Mario;Via Po 1\n"
        << semicolon << Rows {{"Rossi, Mario", "Via Po 1"}} << Lines {1};
    QTest::newRow("tab") << "a\tb c\td\n" << tab << Rows {{"a", "b c", "d"}} << Lines {1};
    QTest::newRow("quoted separator")
        << "\"Rossi, Mario\",Roma" << comma << Rows {{"Rossi, Mario", "Roma"}} << Lines {1};
    QTest::newRow("doubled quotes") << "\"Bar \"\"Sport\"\"\";\"\"\n"
                                    << semicolon << Rows {{"Bar \"Sport\"", ""}} << Lines {1};
    QTest::newRow("quoted line break becomes one blank, lines counted")
        << "\"Via Roma\r\n\r\n1\",x\r\nnext,y\r\n"
        << comma << Rows {{"Via Roma 1", "x"}, {"next", "y"}} << Lines {1, 4};
    QTest::newRow("quoted tab and breaks as one blank")
        << "\"a\t\nb\";c" << semicolon << Rows {{"a b", "c"}} << Lines {1};
    QTest::newRow("tab in a field with another separator")
        << "a\tb;c" << semicolon << Rows {{"a b", "c"}} << Lines {1};
    QTest::newRow("CR alone ends a line")
        << "a;b\rc;d" << semicolon << Rows {{"a", "b"}, {"c", "d"}} << Lines {1, 2};
    QTest::newRow("empty rows left out, their lines counted")
        << "a\n\n;;\n  \nb" << semicolon << Rows {{"a"}, {"b"}} << Lines {1, 5};
    QTest::newRow("empty fields kept")
        << ";a;;b;" << semicolon << Rows {{"", "a", "", "b", ""}} << Lines {1};
    QTest::newRow("quote inside an unquoted field is text")
        << "5\" floppy;x" << semicolon << Rows {{"5\" floppy", "x"}} << Lines {1};
    QTest::newRow("text after a closing quote kept")
        << "\"ab\"cd;x" << semicolon << Rows {{"abcd", "x"}} << Lines {1};
    QTest::newRow("formula guards taken off")
        << "'=SUM(A1);'-3;'@x;'+39;''a;'a" << semicolon
        << Rows {{"=SUM(A1)", "-3", "@x", "+39", "'a", "'a"}} << Lines {1};
    QTest::newRow("guarded tab: the apostrophe goes, the tab is a blank")
        << "\"'\tx\";y" << semicolon << Rows {{" x", "y"}} << Lines {1};
    QTest::newRow("other control characters as blanks")
        << QStringLiteral("a\x01"
                          "b;c")
        << semicolon << Rows {{"a b", "c"}} << Lines {1};
}

void TestCsvReader::read()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(Rows, rows);
    QFETCH(Lines, lines);
    const Csv::Table table = Csv::read(text, separator);
    QVERIFY(!table.unclosedQuoteLine);
    Rows gotRows;
    Lines gotLines;
    for (const Csv::Row &row : table.rows) {
        gotRows.append(row.fields);
        gotLines.append(row.line);
    }
    QCOMPARE(gotRows, rows);
    QCOMPARE(gotLines, lines);
}

void TestCsvReader::unclosedQuote_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::newRow("first field") << "\"abc;d\ne;f" << 1;
    QTest::newRow("third line, after a quoted break") << "a;\"b\nc\"\nd;e\n\"x;y" << 4;
    QTest::newRow("a lone quote at the end") << "a;b\n\"" << 2;
}

void TestCsvReader::unclosedQuote()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    const Csv::Table table = Csv::read(text, QLatin1Char(';'));
    QVERIFY(table.unclosedQuoteLine.has_value());
    QCOMPARE(*table.unclosedQuoteLine, line);
}

void TestCsvReader::detectSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("semicolon") << "Nome;Cognome;Via\nMario;Rossi;Via Po, 1" << QChar(u';');
    QTest::newRow("comma") << "First Name,Last Name,Company\n" << QChar(u',');
    QTest::newRow("tab") << "Nome\tCognome\tVia, CAP\n" << QChar(u'\t');
    QTest::newRow("commas inside quotes do not count") << "\"a,b,c,d\";x;y\n" << QChar(u';');
    QTest::newRow("one column: comma") << "Mario Rossi\nLuca Bianchi\n" << QChar(u',');
}

void TestCsvReader::detectSeparator()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QCOMPARE(Csv::detectSeparator(text), separator);
}

void TestCsvReader::formulaGuard_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("guarded");
    QTest::newRow("equals") << "=1+1" << true;
    QTest::newRow("plus") << "+39 011" << true;
    QTest::newRow("minus") << "-5" << true;
    QTest::newRow("at") << "@home" << true;
    QTest::newRow("tab") << "\tx" << true;
    QTest::newRow("carriage return") << "\rx" << true;
    QTest::newRow("apostrophe, so that it survives the import") << "'ciao" << true;
    QTest::newRow("plain") << "Via Roma" << false;
    QTest::newRow("sign inside") << "A-1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCsvReader::formulaGuard()
{
    QFETCH(QString, field);
    QFETCH(bool, guarded);
    const QString written = Csv::withFormulaGuard(field);
    QCOMPARE(written, guarded ? QLatin1Char('\'') + field : field);
    QCOMPARE(Csv::withoutFormulaGuard(written), field);
}

QTEST_GUILESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"

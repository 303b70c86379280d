// A file to import as the import reads it: its encoding, its separator, how its columns are
// matched (headers of several address books and spreadsheets, in Italian and English; the
// program's own; none), a column the user matches again, and the sender each row takes.

#include "ImportFiles.h"
#include "exchange/AddressImport.h"
#include "exchange/ExchangeError.h"

#include <QStringEncoder>
#include <QtTest>

namespace {

const QStringList kFields = {"INTEST1", "INTEST2", "VIADEST", "CAPDEST", "CITTADEST", "PROV",
                             "MITT1",   "MITT2",   "VIA",     "CAP",     "LOCAL"};

// The pair as "FIELD=text" for each field that is not empty, joined by "|".
QString described(const AddressFields &fields)
{
    QStringList parts;
    for (std::size_t i = 0; i < kAddressFields.size(); ++i) {
        if (!fields.texts[i].isEmpty())
            parts.append(kFields[qsizetype(i)] + u'=' + fields.texts[i]);
    }
    return parts.join(u'|');
}

AddressFields boxSender()
{
    AddressFields sender;
    sender[Field::MITT1] = QStringLiteral("Studio");
    sender[Field::LOCAL] = QStringLiteral("Asti");
    return sender;
}

QStringList describedRows(const ImportSource &source, const AddressFields &sender = {})
{
    QStringList rows;
    for (const ImportRow &row : source.rows(sender))
        rows.append(QString::number(row.line) + u':' + described(row.fields));
    return rows;
}

QByteArray encoded(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

class TestImportSource : public QObject
{
    Q_OBJECT

private slots:
    void encodings_data();
    void encodings();
    void headers_data();
    void headers();
    void userMatchesAColumnAgain();
    void userChangesTheSeparator();
    void senderRule_data();
    void senderRule();
    void unreadableFiles_data();
    void unreadableFiles();
    void vcardByNameOrText();
};

void TestImportSource::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    const QString text = QStringLiteral("Nome;Città\nNiccolò;Forlì €\n");
    QTest::newRow("UTF-8 with a mark")
        << "\xEF\xBB\xBF" + text.toUtf8() << int(TextDecoding::Encoding::Utf8WithMark);
    QTest::newRow("UTF-16 LE with a mark") << "\xFF\xFE" + encoded(text, QStringConverter::Utf16LE)
                                           << int(TextDecoding::Encoding::Utf16LE);
    QTest::newRow("UTF-16 BE with a mark") << "\xFE\xFF" + encoded(text, QStringConverter::Utf16BE)
                                           << int(TextDecoding::Encoding::Utf16BE);
    QTest::newRow("UTF-8 without a mark") << text.toUtf8() << int(TextDecoding::Encoding::Utf8);
    QTest::newRow("Windows-1252") << QByteArray("Nome;Citt\xE0\nNiccol\xF2;Forl\xEC \x80\n")
                                  << int(TextDecoding::Encoding::Windows1252);
    // Not blamed on the postal code with wrong line numbers: read as the text it is.
    QTest::newRow("UTF-16 LE without a mark") << encoded(text, QStringConverter::Utf16LE)
                                              << int(TextDecoding::Encoding::Utf16LEWithoutMark);
    QTest::newRow("UTF-16 BE without a mark") << encoded(text, QStringConverter::Utf16BE)
                                              << int(TextDecoding::Encoding::Utf16BEWithoutMark);
    // A header in UTF-8 and a row another program added in Windows-1252: never "NiccolÃ²".
    QTest::newRow("UTF-8 and Windows-1252 lines")
        << QByteArray("Nome;Citt\xC3\xA0\nNiccol\xF2;Forl\xEC \x80\n")
        << int(TextDecoding::Encoding::Utf8AndWindows1252);
}

void TestImportSource::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    const ImportSource source = importFile(bytes, QStringLiteral("a.csv"));
    QCOMPARE(int(source.encoding()), encoding);
    QCOMPARE(describedRows(source), QStringList {"2:INTEST1=Niccolò|CITTADEST=Forlì €"});
}

void TestImportSource::headers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("the program's own export")
        << "Destinatario;Destinatario riga 2;Via;CAP;Città;Provincia;Mittente;Mittente riga 2;"
           "Via mittente;CAP mittente;Località mittente\r\n"
           " Mario ;B;Via 1;10100;Torino;TO;M1;M2;Via M;20100;Milano\r\n"
        << QStringList {"2:INTEST1= Mario |INTEST2=B|VIADEST=Via 1|CAPDEST=10100|CITTADEST=Torino|"
                        "PROV=TO|MITT1=M1|MITT2=M2|VIA=Via M|CAP=20100|LOCAL=Milano"};
    QTest::newRow("Outlook, English: business before home")
        << "First Name,Middle Name,Last Name,Company,Home Street,Home City,Home Postal Code,"
           "Business Street,Business City,Business State,Business Postal Code\n"
           "Mario,,Rossi,ACME,Via Casa 1,Roma,00100,Via Lavoro 2,Milano,MI,20100\n"
        << QStringList {"2:INTEST1=Mario Rossi|INTEST2=ACME|VIADEST=Via Lavoro 2|CAPDEST=20100|"
                        "CITTADEST=Milano|PROV=MI"};
    QTest::newRow("Outlook, Italian")
        << "Nome;Secondo nome;Cognome;Società;Via (uff.);Città (uff.);Provincia (uff.);"
           "CAP (uff.)\nAnna;Maria;Verdi;Verdi SpA;Via Po 3;Torino;TO;10121\n"
        << QStringList {"2:INTEST1=Anna Maria Verdi|INTEST2=Verdi SpA|VIADEST=Via Po 3|"
                        "CAPDEST=10121|CITTADEST=Torino|PROV=TO"};
    QTest::newRow("Google Contacts, English")
        << "First Name,Last Name,Organization Name,Address 1 - Street,Address 1 - City,"
           "Address 1 - Region,Address 1 - Postal Code,Address 1 - Country\n"
           "Luca,Bianchi,,\"Via Roma, 5\",Genova,GE,16121,Italy\n"
        << QStringList {"2:INTEST1=Luca Bianchi|VIADEST=Via Roma, 5|CAPDEST=16121|CITTADEST=Genova|"
                        "PROV=GE"};
    QTest::newRow("Thunderbird, English")
        << "First Name,Last Name,Display Name,Nickname,Primary Email,Work Address,"
           "Work Address 2,Work City,Work State,Work ZipCode,Organization\n"
           ",,Studio Neri,,neri@example.com,Piazza Duomo 1,,Firenze,FI,50122,\n"
        << QStringList {"2:INTEST1=Studio Neri|VIADEST=Piazza Duomo 1|CAPDEST=50122|"
                        "CITTADEST=Firenze|PROV=FI"};
    QTest::newRow("a spreadsheet in Italian, accents and case ignored, blanks trimmed")
        << "NOME;cognome;SOCIETA;indirizzo;Cap;CITTA;Prov;Telefono\n"
           " Paolo ; Gialli ; Bar Sport ;Via Dante 7;40100;Bologna;BO;051 123\n"
        << QStringList {"2:INTEST1=Paolo Gialli|INTEST2=Bar Sport|VIADEST=Via Dante 7|"
                        "CAPDEST=40100|CITTADEST=Bologna|PROV=BO"};
    QTest::newRow("località and regione")
        << "Nominativo;Presso;Via;Località;Regione\nSig. Blu;c/o Rossi;Via 1;Aosta;VDA\n"
        << QStringList {"2:INTEST1=Sig. Blu|INTEST2=c/o Rossi|VIADEST=Via 1|CITTADEST=Aosta|"
                        "PROV=VDA"};
    QTest::newRow("no header: the program's order")
        << "Mario Rossi;;Via Po 1;10100;Torino;TO\nLuca;Ditta;Via 2;20100;Milano;MI;"
           "Io;;Via Mia;30100;Venezia\n"
        << QStringList {"1:INTEST1=Mario Rossi|VIADEST=Via Po 1|CAPDEST=10100|CITTADEST=Torino|"
                        "PROV=TO",
                        "2:INTEST1=Luca|INTEST2=Ditta|VIADEST=Via 2|CAPDEST=20100|"
                        "CITTADEST=Milano|PROV=MI|MITT1=Io|VIA=Via Mia|CAP=30100|LOCAL=Venezia"};
}

void TestImportSource::headers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    const ImportSource source = importFile(text.toUtf8(), QStringLiteral("a.csv"));
    QCOMPARE(describedRows(source), rows);
}

void TestImportSource::userMatchesAColumnAgain()
{
    ImportSource source = importFile(QByteArray("Nome;Cognome;Note\nMario;Rossi;Via Segreta 9\n"),
                                     QStringLiteral("a.csv"));
    QCOMPARE(source.matches().targetAt(2), ColumnTarget::Ignored);
    source.setTarget(2, ColumnTarget::VIADEST);
    source.setTarget(1, ColumnTarget::INTEST2); // the last name on the second line instead
    QCOMPARE(describedRows(source),
             QStringList {"2:INTEST1=Mario|INTEST2=Rossi|VIADEST=Via Segreta 9"});
    // A target goes to one column: taking it for another column frees the first.
    source.setTarget(0, ColumnTarget::VIADEST);
    QCOMPARE(source.matches().targetAt(2), ColumnTarget::Ignored);
    QCOMPARE(describedRows(source), QStringList {"2:INTEST2=Rossi|VIADEST=Mario"});
}

void TestImportSource::userChangesTheSeparator()
{
    // Commas in the street win the count; the user says the file is semicolon-separated.
    ImportSource source
        = importFile(QByteArray("Nome;Via\nA, B;Via 1, 2, 3\n"), QStringLiteral("a.csv"));
    QCOMPARE(source.separator(), QChar(u','));
    source.setSeparator(QLatin1Char(';'));
    QCOMPARE(source.columnCount(), 2);
    QCOMPARE(describedRows(source), QStringList {"2:INTEST1=A, B|VIADEST=Via 1, 2, 3"});
}

void TestImportSource::senderRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("row");
    QTest::newRow("no sender column: the boxes' sender")
        << "a.csv"
        << "Nome;Via\nA;Via 1\n"
        << "2:INTEST1=A|VIADEST=Via 1|MITT1=Studio|LOCAL=Asti";
    QTest::newRow("the export's sender columns: the row's own, empty too")
        << "a.csv"
        << "Destinatario;Mittente;Via mittente\nA;;Via M\n"
        << "2:INTEST1=A|VIA=Via M";
    QTest::newRow("no header, six columns: the boxes' sender")
        << "a.csv"
        << "A;;;;;\n"
        << "1:INTEST1=A|MITT1=Studio|LOCAL=Asti";
    QTest::newRow("a card of another program: the boxes' sender")
        << "a.vcf"
        << "BEGIN:VCARD\nVERSION:3.0\nFN:A\nEND:VCARD\n"
        << "1:INTEST1=A|MITT1=Studio|LOCAL=Asti";
}

void TestImportSource::senderRule()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, row);
    const ImportSource source = importFile(text.toUtf8(), name);
    QCOMPARE(describedRows(source, boxSender()), QStringList {row});
}

void TestImportSource::unreadableFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("createFolder");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("osError");
    QTest::newRow("missing") << "nessuno.csv" << false << int(ExchangeError::Kind::CannotRead) << 0
                             << ENOENT;
    QTest::newRow("a folder") << "cartella.csv" << true << int(ExchangeError::Kind::CannotRead) << 0
                              << EISDIR;
    QTest::newRow("a quote never closed")
        << "aperto.csv" << false << int(ExchangeError::Kind::UnclosedQuote) << 3 << 0;
}

void TestImportSource::unreadableFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, createFolder);
    QFETCH(int, kind);
    QFETCH(int, line);
    QFETCH(int, osError);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (createFolder)
        QVERIFY(QDir().mkdir(path));
    if (kind == int(ExchangeError::Kind::UnclosedQuote)) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Nome;Via\nA;B\n\"C;D\nE;F\n");
    }
    try {
        ImportSource::load(path);
        QFAIL("the file was read");
    } catch (const ExchangeError &error) {
        QCOMPARE(int(error.kind()), kind);
        QCOMPARE(error.line(), line);
        QCOMPARE(error.path(), path);
        QCOMPARE(error.failure(), FileFailure::system(osError));
    }
}

void TestImportSource::vcardByNameOrText()
{
    const QByteArray card("BEGIN:VCARD\nVERSION:3.0\nFN:A\nEND:VCARD\n");
    QCOMPARE(importFile(card, QStringLiteral("rubrica.txt")).format(), ImportSource::Format::VCard);
    QCOMPARE(importFile("\xEF\xBB\xBF" + card, QStringLiteral("x")).format(),
             ImportSource::Format::VCard);
    QCOMPARE(importFile(QByteArray("Nome\nA\n"), QStringLiteral("a.VCF")).format(),
             ImportSource::Format::VCard);
    QCOMPARE(importFile(QByteArray("Nome\nA\n"), QStringLiteral("a.csv")).format(),
             ImportSource::Format::Csv);
}

QTEST_GUILESS_MAIN(TestImportSource)
#include "tst_importsource.moc"

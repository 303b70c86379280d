/*
 * Runs checkAddressee on small sample addressees and compares the findings with a list written out
 * by hand. A table supplies the six fields as plain strings, addressee() turns them into
 * AddressFields, and one shared PostalNames tells which provinces and countries exist. In each
 * expected finding the rule comes first, then the text at fault, then the printed line, counted
 * from zero with empty lines left out, or -1 where a street or town is missing altogether. A
 * separate test passes its own strip predicate, since that rule depends on the layout and not on
 * the address.
 */
#include "Addressees.h"
#include "postal/AddressCheck.h"
#include "postal/PostalNames.h"

#include <QtTest>

namespace {

using Rule = AddressFinding::Rule;

} // namespace

// Lets addColumn and QFETCH carry the findings list as a table column. The macro specialises a Qt
// template, so it has to stay at global scope, outside the namespace above.
Q_DECLARE_METATYPE(AddressFindings)

class TestAddressCheck : public QObject
{
    Q_OBJECT

private slots:
    void findsWhatThePostRefuses_data();
    void findsWhatThePostRefuses();
    void linesInTheBottomStrip();

private:
    // Read from the system's iso-codes data and its Italian translation, so the results of the
    // country and province cases depend on those files being installed.
    const PostalNames m_names {QStringLiteral("/usr/share/iso-codes/json"),
                               QStringLiteral("/usr/share/locale/it/LC_MESSAGES/iso_3166-1.mo")};
};

void TestAddressCheck::findsWhatThePostRefuses_data()
{
    QTest::addColumn<QStringList>("fields"); // INTEST1, INTEST2, VIADEST, CAPDEST, CITTADEST, PROV
    QTest::addColumn<bool>("capitals");
    QTest::addColumn<AddressFindings>("findings");

    QTest::newRow("two name lines")
        << QStringList {"Mario Rossi", "Ufficio acquisti", "Via Roma 1", "20121", "Milano", "MI"}
        << false << AddressFindings {};
    QTest::newRow("courtesy line")
        << QStringList {"Spett.le", "Bianchi S.r.l.", "Corso Italia 5", "10121", "Torino", "TO"}
        << false << AddressFindings {};
    QTest::newRow("empty second line")
        << QStringList {"Mario Rossi", "", "Via Roma 1", "20121", "Milano", "MI"} << false
        << AddressFindings {};
    QTest::newRow("c/o on the second line")
        << QStringList {"Anna Verdi", "c/o Studio Neri", "Via Po 3", "00184", "Roma", "rm"} << false
        << AddressFindings {};
    // A country's name in the last field makes the address a foreign one, so neither the missing
    // CAP nor the missing sigla is reported.
    QTest::newRow("abroad, country in Italian, no CAP")
        << QStringList {"Hans Muster", "", "Bahnhofstrasse 1", "", "8001 Zürich", "Svizzera"}
        << false << AddressFindings {};
    QTest::newRow("abroad, country in English, postcode of four digits")
        << QStringList {"Erika Mustermann", "", "Hauptstraße 5", "1010", "Wien", "Austria"} << false
        << AddressFindings {};
    // The line number is 2 because the empty second name line is not printed: name 0, street 1,
    // "20121 Milano XX" 2.
    QTest::newRow("a sigla that is not one")
        << QStringList {"Mario Rossi", "", "Via Roma 1", "20121", "Milano", "XX"} << false
        << AddressFindings {{Rule::ProvinceNotSigla, "XX", 2}};
    QTest::newRow("a province's name for its sigla")
        << QStringList {"Mario Rossi", "", "Via Roma 1", "20121", "Milano", "Milano"} << false
        << AddressFindings {{Rule::ProvinceNotSigla, "Milano", 2}};
    // Only five strings are given, so the province stays empty; the finding still points at the
    // town line, with an empty text.
    QTest::newRow("no province") << QStringList {"Mario Rossi", "", "Via Roma 1", "20121", "Milano"}
                                 << false << AddressFindings {{Rule::ProvinceNotSigla, "", 2}};
    QTest::newRow("CAP of four digits, the spreadsheet's leading zero lost")
        << QStringList {"Anna Verdi", "", "Via Po 3", "184", "Roma", "RM"} << false
        << AddressFindings {{Rule::PostalCodeNotFiveDigits, "184", 2}};
    QTest::newRow("no CAP") << QStringList {"Anna Verdi", "", "Via Po 3", "", "Roma", "RM"} << false
                            << AddressFindings {{Rule::PostalCodeNotFiveDigits, "", 2}};
    // The street is a single blank and counts as missing, just like the empty town. The CAP and
    // province are good, so nothing else is found.
    QTest::newRow("no street, no town")
        << QStringList {"Anna Verdi", "", " ", "00184", "", "RM"} << false
        << AddressFindings {{Rule::NoStreet, {}, -1}, {Rule::NoTown, {}, -1}};
    // Every field fits its box; the line they make does not.
    QTest::newRow("a 45-character line")
        << QStringList {"Mario Rossi",        "", "Via Roma 1", "20097", "San Donato Milanese",
                        "Provincia di Milano"}
        << false
        << AddressFindings {{Rule::LineTooLong, "20097 San Donato Milanese Provincia di Milano", 2},
                            {Rule::ProvinceNotSigla, "Provincia di Milano", 2}};
    QTest::newRow("44 characters are allowed")
        << QStringList {"Mario Rossi",        "", "Via Roma 1", "20099", "Sesto San Giovanni",
                        "Provincia di Milano"}
        << false << AddressFindings {{Rule::ProvinceNotSigla, "Provincia di Milano", 2}};
    QTest::newRow("everything at once")
        << QStringList {"Mario Rossi", "", "", "2012", "", "Lombardia"} << false
        << AddressFindings {{Rule::NoStreet, {}, -1},
                            {Rule::NoTown, {}, -1},
                            {Rule::PostalCodeNotFiveDigits, "2012", 1},
                            {Rule::ProvinceNotSigla, "Lombardia", 1}};
}

void TestAddressCheck::findsWhatThePostRefuses()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, capitals);
    QFETCH(AddressFindings, findings);
    QCOMPARE(checkAddressee(addressee(fields), capitals, m_names), findings);
}

void TestAddressCheck::linesInTheBottomStrip()
{
    const AddressFields fields
        = addressee({"Mario Rossi", "Ufficio acquisti", "Via Roma 1", "20121", "Milano", "MI"});
    // A layout whose strip takes the last line, and one whose strip the block stays above.
    const BottomStripTest lastLine
        = [](const AddressLines &lines, size_t index) { return index + 1 == lines.size(); };
    // No line is empty here, so the block has four lines and the predicate holds only for index 3.
    QCOMPARE(checkAddressee(fields, false, m_names, lastLine),
             (AddressFindings {{Rule::TextInBottomStrip, "20121 Milano MI", 3}}));
    QCOMPARE(
        checkAddressee(fields, false, m_names, [](const AddressLines &, size_t) { return false; }),
        AddressFindings {});
}

// The tests need no window, so they run without a display. The moc file comes in at the end
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestAddressCheck)
#include "tst_addresscheck.moc"

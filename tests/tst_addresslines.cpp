/*
 * Checks how typed address fields become the lines printed on an envelope, and the lookups of
 * provinces, countries and towns behind that. The _data slots fill tables, and QTest runs the slot
 * of the same name once for each row. One PostalNames object, built from the installed iso-codes
 * lists, serves both the lookups and the line building. Lines are compared first as plain texts,
 * then with the role and the source fields they carry. The last slot writes damaged catalogs to a
 * temporary folder and expects the reader to give back fewer entries or none.
 */
#include "Addressees.h"
#include "postal/AddressLines.h"
#include "postal/GettextCatalog.h"
#include "postal/PostalNames.h"

#include <QtTest>

namespace {

// Both paths point at the system's iso-codes data, so the results depend on that package and its
// Italian translations being installed.
const QString kIsoCodes = QStringLiteral("/usr/share/iso-codes/json");
const QString kItalianCountries = QStringLiteral("/usr/share/locale/it/LC_MESSAGES/iso_3166-1.mo");

// Drops role and fields, so the tables can state their expectation as bare strings;
// linesNameTheirFields() covers what is lost here.
QStringList textsOf(const AddressLines &lines)
{
    QStringList texts;
    for (const AddressLine &line : lines)
        texts << line.text;
    return texts;
}

} // namespace

class TestAddressLines : public QObject
{
    Q_OBJECT

private slots:
    void composesTheAddresseeBlock_data();
    void composesTheAddresseeBlock();
    void linesNameTheirFields();
    void senderBlockClosesUp();
    void knowsProvincesAndCountries_data();
    void knowsProvincesAndCountries();
    void townFindsItsProvince_data();
    void townFindsItsProvince();
    void readsOnlyWellFormedCatalogs();

private:
    // QTest runs the slots on one object, so the lists are loaded once, before the first slot, and
    // shared. Being const, they cannot carry a change from one row to the next.
    const PostalNames m_names {kIsoCodes, kItalianCountries};
};

void TestAddressLines::composesTheAddresseeBlock_data()
{
    // The order matters: addressee() takes the strings by position, so a row with a missing second
    // name line still needs an empty string in that place.
    QTest::addColumn<QStringList>("fields"); // INTEST1, INTEST2, VIADEST, CAPDEST, CITTADEST, PROV
    QTest::addColumn<bool>("capitals");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("two name lines")
        << QStringList {"Mario Rossi", "Ufficio acquisti", "Via Roma 1", "20121", "Milano", "MI"}
        << false
        << QStringList {"Mario Rossi", "Ufficio acquisti", "Via Roma 1", "20121 Milano MI"};
    QTest::newRow("courtesy line")
        << QStringList {"Spett.le", "Bianchi S.r.l.", "Corso Italia 5", "10121", "Torino", "TO"}
        << false << QStringList {"Spett.le", "Bianchi S.r.l.", "Corso Italia 5", "10121 Torino TO"};
    QTest::newRow("empty second name line, no gap")
        << QStringList {"Mario Rossi", "", "Via Roma 1", "20121", "Milano", "MI"} << false
        << QStringList {"Mario Rossi", "Via Roma 1", "20121 Milano MI"};
    // Blanks count as nothing typed, just like the empty string in the row before; otherwise a
    // blank line would be printed between name and street.
    QTest::newRow("blank second name line, no gap")
        << QStringList {"Mario Rossi", "   ", "Via Roma 1", "20121", "Milano", "MI"} << false
        << QStringList {"Mario Rossi", "Via Roma 1", "20121 Milano MI"};
    QTest::newRow("c/o on the second line")
        << QStringList {"Anna Verdi", "c/o Studio Neri", "Via Po 3", "00184", "Roma", "RM"} << false
        << QStringList {"Anna Verdi", "c/o Studio Neri", "Via Po 3", "00184 Roma RM"};
    QTest::newRow("capitals")
        << QStringList {"Anna Verdi", "c/o Studio Neri", "Via Po 3", "00184", "Roma", "rm"} << true
        << QStringList {"ANNA VERDI", "C/O STUDIO NERI", "VIA PO 3", "00184 ROMA RM"};
    // The sigla is raised to capitals even though capitals is false, while the other lines keep
    // the case they were typed in.
    QTest::newRow("sigla typed in small letters")
        << QStringList {"Mario Rossi", "", "Via Roma 1", "20121", "Milano", "mi"} << false
        << QStringList {"Mario Rossi", "Via Roma 1", "20121 Milano MI"};
    QTest::newRow("no province") << QStringList {"Mario Rossi", "",       "Via Roma 1",
                                                 "20121",       "Milano", ""}
                                 << false
                                 << QStringList {"Mario Rossi", "Via Roma 1", "20121 Milano"};
    // Joining must skip empty parts: a plain join of CAP, town and province would leave a blank in
    // front of "Milano MI".
    QTest::newRow("no postal code")
        << QStringList {"Mario Rossi", "", "Via Roma 1", "", "Milano", "MI"} << false
        << QStringList {"Mario Rossi", "Via Roma 1", "Milano MI"};
    // An unknown province is neither dropped nor taken for a country; it stays at the end of the
    // locality line.
    QTest::newRow("a sigla that is not one, printed as typed")
        << QStringList {"Mario Rossi", "", "Via Roma 1", "20121", "Milano", "XX"} << false
        << QStringList {"Mario Rossi", "Via Roma 1", "20121 Milano XX"};
    // "Italia" is a country name but not a foreign one, so it gets no line of its own and keeps
    // its small letters.
    QTest::newRow("Italy named is not abroad")
        << QStringList {"Mario Rossi", "", "Via Roma 1", "20121", "Milano", "Italia"} << false
        << QStringList {"Mario Rossi", "Via Roma 1", "20121 Milano Italia"};
    // A foreign country typed in PROV moves to a last line of its own, in capitals whatever the
    // flag says. Here PROV "Svizzera" gives "SVIZZERA" below "8001 Zürich".
    QTest::newRow("abroad, country in Italian")
        << QStringList {"Hans Muster", "", "Bahnhofstrasse 1", "", "8001 Zürich", "Svizzera"}
        << false << QStringList {"Hans Muster", "Bahnhofstrasse 1", "8001 Zürich", "SVIZZERA"};
    QTest::newRow("abroad, country in English")
        << QStringList {"Erika Mustermann", "", "Hauptstraße 5", "", "10115 Berlin", "Germany"}
        << false << QStringList {"Erika Mustermann", "Hauptstraße 5", "10115 Berlin", "GERMANY"};
    // The CAP is still joined in front of the town abroad; just the country leaves the locality
    // line.
    QTest::newRow("abroad, country in capitals, postcode in the CAP box")
        << QStringList {"Jean Dupont", "", "1 rue de la Paix", "75002", "Paris", "FRANCIA"} << false
        << QStringList {"Jean Dupont", "1 rue de la Paix", "75002 Paris", "FRANCIA"};
    QTest::newRow("abroad in capitals")
        << QStringList {"Jean Dupont", "", "1 rue de la Paix", "", "75002 Paris", "francia"} << true
        << QStringList {"JEAN DUPONT", "1 RUE DE LA PAIX", "75002 PARIS", "FRANCIA"};
    // Tabs and runs of blanks become one blank and the ends are trimmed, in each field before
    // joining: "Milano " and " MI" give "Milano MI" with a single blank.
    QTest::newRow("stored tab and blanks")
        << QStringList {" Mario\tRossi ", "", "Via  Roma 1", "20121", "Milano ", " MI"} << false
        << QStringList {"Mario Rossi", "Via Roma 1", "20121 Milano MI"};
    // The length is 5 + 1 + 19 + 1 + 19 = 45, one more than the 44 characters named in the warning
    // before printing. Composing the lines must not shorten them, since the user is asked about
    // the length instead.
    QTest::newRow("a 45-character line is kept whole")
        << QStringList {"Mario Rossi",        "", "Via Roma 1", "20097", "San Donato Milanese",
                        "Provincia di Milano"}
        << false
        << QStringList {"Mario Rossi", "Via Roma 1",
                        "20097 San Donato Milanese Provincia di Milano"};
    // An empty list is valid input for addressee() and yields no lines at all, not empty ones.
    QTest::newRow("nothing typed") << QStringList {} << false << QStringList {};
}

void TestAddressLines::composesTheAddresseeBlock()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, capitals);
    QFETCH(QStringList, lines);

    const AddressFields typed = addressee(fields);
    // The locality is one line built from up to three fields, so comparing the whole list also
    // catches a line too many or in the wrong place.
    QCOMPARE(textsOf(addresseeLines(typed, capitals, m_names)), lines);
    // The archive keeps what was typed.
    QCOMPARE(typed, addressee(fields));
}

void TestAddressLines::linesNameTheirFields()
{
    using Role = AddressLine::Role;
    // CAPDEST is left empty on purpose: the locality line must then name CITTADEST and PROV alone.
    const AddressLines italian = addresseeLines(
        addressee({"Mario Rossi", "", "Via Roma 1", "", "Milano", "MI"}), false, m_names);
    // The size is compared first because a failed QCOMPARE leaves the slot, so the indexing below
    // never runs on a shorter list.
    QCOMPARE(italian.size(), size_t(3));
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    QCOMPARE(italian[0], (AddressLine {Role::Name, "Mario Rossi", {Field::INTEST1}}));
    QCOMPARE(italian[1], (AddressLine {Role::Street, "Via Roma 1", {Field::VIADEST}}));
    QCOMPARE(italian[2],
             (AddressLine {Role::Locality, "Milano MI", {Field::CITTADEST, Field::PROV}}));

    // INTEST1 is empty here, so the first line must name INTEST2 as its source; the field follows
    // the text, not the line's position.
    const AddressLines abroad = addresseeLines(
        addressee({"", "Hans Muster", "Bahnhofstrasse 1", "", "8001 Zürich", "Svizzera"}), false,
        m_names);
    QCOMPARE(abroad.size(), size_t(4));
    QCOMPARE(abroad[0], (AddressLine {Role::Name, "Hans Muster", {Field::INTEST2}}));
    QCOMPARE(abroad[2], (AddressLine {Role::Locality, "8001 Zürich", {Field::CITTADEST}}));
    // The text is in capitals but the source is still PROV, the box in which the country was
    // typed.
    QCOMPARE(abroad[3], (AddressLine {Role::Country, "SVIZZERA", {Field::PROV}}));
    // PROV alone is enough to decide: the other five fields are empty in both calls.
    QVERIFY(isAddressAbroad(addressee({"", "", "", "", "", "Svizzera"}), m_names));
    QVERIFY(!isAddressAbroad(addressee({"", "", "", "", "", "MI"}), m_names));
}

void TestAddressLines::senderBlockClosesUp()
{
    // MITT2 and the other fields are never set and count as empty, so the street must follow the
    // name directly.
    AddressFields fields;
    fields[Field::MITT1] = "Tolvide S.r.l.";
    fields[Field::VIA] = "Via Dante 2";
    fields[Field::CAP] = "40121";
    fields[Field::LOCAL] = "Bologna";
    const AddressLines lines = senderLines(fields);
    QCOMPARE(textsOf(lines), (QStringList {"Tolvide S.r.l.", "Via Dante 2", "40121 Bologna"}));
    // Fields are listed in the order in which their texts stand on the line, CAP before LOCAL.
    QCOMPARE(lines.back().fields, (std::vector<Field> {Field::CAP, Field::LOCAL}));
}

void TestAddressLines::knowsProvincesAndCountries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("province");
    QTest::addColumn<bool>("country");

    QTest::newRow("metropolitan city") << "MI" << true << false;
    // Case and surrounding blanks are ignored, as the user may type either into the box.
    QTest::newRow("province, small letters, blanks") << " pv " << true << false;
    QTest::newRow("Sicilian free consortium") << "AG" << true << false;
    QTest::newRow("Friuli's regional entity") << "UD" << true << false;
    QTest::newRow("autonomous province") << "BZ" << true << false;
    // The iso-codes list alone is not enough for this sigla, so PostalNames has to know it from
    // elsewhere.
    QTest::newRow("Valle d'Aosta, which iso-codes lacks") << "AO" << true << false;
    QTest::newRow("Sardinia's older siglas") << "OT" << true << false;
    QTest::newRow("Sud Sardegna") << "SU" << true << false;
    QTest::newRow("not a sigla") << "XX" << false << false;
    // ISO 3166-2 gives Italian regions two-digit codes in the same list as the provinces; they
    // must not pass as siglas.
    QTest::newRow("a region's number") << "25" << false << false;
    // Just the sigla counts as a province. The full name is refused, which is why it can lead to a
    // warning before printing.
    QTest::newRow("a province's name") << "Milano" << false << false;
    QTest::newRow("Italian name") << "Svizzera" << false << true;
    QTest::newRow("English name") << "Germany" << false << true;
    QTest::newRow("capitals") << "FRANCIA" << false << true;
    // Accents are folded before comparing, so "Peru" and "PERÙ" both find the country.
    QTest::newRow("accent left out") << "Peru" << false << true;
    QTest::newRow("accent typed") << "PERÙ" << false << true;
    QTest::newRow("Italian common name") << "Corea del Sud" << false << true;
    QTest::newRow("English official name") << "Swiss Confederation" << false << true;
    // Italy answers false to both questions, in either language; the line builder relies on this
    // to keep it off a country line.
    QTest::newRow("Italy is not abroad") << "Italia" << false << false;
    QTest::newRow("nor in English") << "Italy" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestAddressLines::knowsProvincesAndCountries()
{
    QFETCH(QString, text);
    QFETCH(bool, province);
    QFETCH(bool, country);
    // Both questions are put to each text, so a row also shows that a sigla is not taken for a
    // country, nor a country for a sigla.
    QCOMPARE(m_names.isProvince(text), province);
    QCOMPARE(m_names.isForeignCountry(text), country);
}

void TestAddressLines::townFindsItsProvince_data()
{
    QTest::addColumn<QString>("town");
    QTest::addColumn<QString>("sigla");

    QTest::newRow("as typed") << "Milano"
                              << "MI";
    QTest::newRow("capitals, blanks") << "  REGGIO NELL'EMILIA "
                                      << "RE";
    QTest::newRow("accent typed") << "Forlì"
                                  << "FC";
    QTest::newRow("accent left out") << "forli"
                                     << "FC";
    // The curly apostrophe must work as well as the straight one in the Reggio row, since texts
    // pasted from elsewhere often carry it.
    QTest::newRow("typographic apostrophe") << "Sant’Agata de’ Goti"
                                            << "BN";
    QTest::newRow("name in the second language") << "Bozen"
                                                 << "BZ";
    QTest::newRow("Valle d'Aosta") << "Aosta"
                                   << "AO";
    // A name found in two provinces gives no sigla: picking either one could send the letter to
    // the wrong town.
    QTest::newRow("in two provinces: left alone") << "Samone"
                                                  << "";
    QTest::newRow("not a municipality") << "Atlantide"
                                        << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestAddressLines::townFindsItsProvince()
{
    QFETCH(QString, town);
    QFETCH(QString, sigla);
    // A blank province takes the town's sigla, or stays blank when the list gives none.
    QCOMPARE(m_names.provinceFor(QString(), town), sigla);
}

void TestAddressLines::readsOnlyWellFormedCatalogs()
{
    QFile real(kItalianCountries);
    QVERIFY(real.open(QIODevice::ReadOnly));
    // The real catalog serves as raw material for the damaged ones, so the open is verified first:
    // an empty array would make the checks below meaningless.
    const QByteArray bytes = real.readAll();
    // The catalog maps the English name to its Italian translation.
    QCOMPARE(readGettextCatalog(kItalianCountries).value("Switzerland"), "Svizzera");

    QTemporaryDir folder;
    // Each call overwrites the same file, so a result must be read before the next call. Truncate
    // matters: without it 10 bytes written over 64 would leave the old tail. The file is closed
    // when the lambda returns, so the reader sees the full content. QVERIFY cannot be used here
    // because it returns without a value.
    const auto written = [&](const QByteArray &content) {
        const QString path = folder.filePath("catalog.mo");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0)
            qFatal("cannot write the catalog");
        return path;
    };
    // Cut in half, the catalog must give fewer entries than the whole one; how many survive is
    // left open.
    QVERIFY(readGettextCatalog(written(bytes.left(bytes.size() / 2))).size()
            < readGettextCatalog(kItalianCountries).size());
    // 64 bytes are enough for the 28-byte header of a .mo file, so this one has to be refused for
    // its wrong magic number.
    QVERIFY(readGettextCatalog(written(QByteArray(64, 'x'))).isEmpty());
    // The first bytes are genuine but the file ends inside the header, so the counts and offsets
    // cannot be read.
    QVERIFY(readGettextCatalog(written(bytes.left(10))).isEmpty());
    // A file that does not exist gives an empty catalog, the same answer as a malformed one.
    QVERIFY(readGettextCatalog(folder.filePath("missing.mo")).isEmpty());
}

QTEST_GUILESS_MAIN(TestAddressLines)
#include "tst_addresslines.moc"

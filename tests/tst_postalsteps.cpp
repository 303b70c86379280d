// The import's two postal steps: the courtesy line of "Prima riga" and the postcode of an address
// abroad kept with its town; each alone on a table of rows, then both through a CSV file as the
// import reads and stores it.
#include "Addressees.h"
#include "ImportFiles.h"
#include "exchange/AddressImport.h"
#include "exchange/PostalSteps.h"
#include "postal/PostalNames.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(CourtesyLine)

class TestPostalSteps : public QObject
{
    Q_OBJECT

private slots:
    void courtesyLine_data();
    void courtesyLine();
    void foreignPostcode_data();
    void foreignPostcode();
    void importTakesBothSteps();
    void vCardAbroadTakesItsCountry();
    void emptyProvinceTakesTheTownsSigla();
    void countryColumn();
};

void TestPostalSteps::courtesyLine_data()
{
    QTest::addColumn<CourtesyLine>("line");
    QTest::addColumn<QStringList>("names"); // INTEST1, INTEST2 as read
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("Spett.le over a firm")
        << CourtesyLine::Spettle << QStringList {"Bianchi S.r.l.", ""}
        << QStringList {"Spett.le", "Bianchi S.r.l."};
    QTest::newRow("Gentile over a person")
        << CourtesyLine::Gentile << QStringList {"Mario Rossi", " "}
        << QStringList {"Gentile", "Mario Rossi"};
    QTest::newRow("both name lines: left as read")
        << CourtesyLine::Spettle << QStringList {"Mario Rossi", "c/o Studio Neri"}
        << QStringList {"Mario Rossi", "c/o Studio Neri"};
    QTest::newRow("no name: no courtesy line alone")
        << CourtesyLine::Gentile << QStringList {"", ""} << QStringList {"", ""};
    QTest::newRow("only the second line: left as read")
        << CourtesyLine::Gentile << QStringList {"", "Mario Rossi"}
        << QStringList {"", "Mario Rossi"};
    QTest::newRow("nessuna") << CourtesyLine::None << QStringList {"Mario Rossi", ""}
                             << QStringList {"Mario Rossi", ""};
}

void TestPostalSteps::courtesyLine()
{
    QFETCH(CourtesyLine, line);
    QFETCH(QStringList, names);
    QFETCH(QStringList, stored);
    AddressFields fields = addressee(names);
    applyCourtesyLine(fields, line);
    QCOMPARE((QStringList {fields[Field::INTEST1], fields[Field::INTEST2]}), stored);
}

void TestPostalSteps::foreignPostcode_data()
{
    QTest::addColumn<QStringList>("read"); // CAPDEST, CITTADEST, PROV
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("Swiss postcode of four digits") << QStringList {"8001", "Zürich", "Svizzera"}
                                                   << QStringList {"", "8001 Zürich", "Svizzera"};
    QTest::newRow("British postcode, country in English")
        << QStringList {"SW1A 1AA", "London", "United Kingdom"}
        << QStringList {"", "SW1A 1AA London", "United Kingdom"};
    QTest::newRow("five digits abroad stay in the CAP box")
        << QStringList {"75002", "Paris", "Francia"} << QStringList {"75002", "Paris", "Francia"};
    QTest::newRow("no postcode") << QStringList {"", "8001 Zürich", "SVIZZERA"}
                                 << QStringList {"", "8001 Zürich", "SVIZZERA"};
    QTest::newRow("Italian address: the CAP stays, to be refused")
        << QStringList {"184", "Roma", "RM"} << QStringList {"184", "Roma", "RM"};
    QTest::newRow("no province: Italian")
        << QStringList {"184", "Roma", ""} << QStringList {"184", "Roma", ""};
}

void TestPostalSteps::foreignPostcode()
{
    QFETCH(QStringList, read);
    QFETCH(QStringList, stored);
    AddressFields fields = addressee({"Nome", "", "Via 1", read[0], read[1], read[2]});
    moveForeignPostcode(fields, PostalNames::installed());
    QCOMPARE((QStringList {fields[Field::CAPDEST], fields[Field::CITTADEST], fields[Field::PROV]}),
             stored);
}

void TestPostalSteps::importTakesBothSteps()
{
    ImportSource source
        = importFile(QByteArray("Nome;Via;CAP;Città;Provincia\n"
                                "Hans Muster;Bahnhofstrasse 1;8001;Zürich;Svizzera\n"
                                "Bianchi S.r.l.;Via Po 3;00184;Roma;RM\n"
                                "Luca Neri;Via Dante 2;18;Roma;RM\n"),
                     QStringLiteral("rubrica.csv"));
    source.setCourtesyLine(CourtesyLine::Spettle);
    QTemporaryDir folder;
    AddressArchive archive(folder.filePath(QStringLiteral("indir.salvi")));
    archive.open();

    const ImportOutcome outcome = importRows(archive, source.rows({}));

    QCOMPARE(outcome.stored, 2);
    QCOMPARE(outcome.skipped.size(), size_t(1));
    QCOMPARE(outcome.skipped[0].line, 4);
    QCOMPARE(outcome.skipped[0].problem.reason, RowProblem::Reason::BadPostalCode);
    AddressRecord record;
    archive.readAt(0, record);
    const AddressFields abroad = record.addressFields();
    QCOMPARE(abroad[Field::INTEST1], u"Spett.le");
    QCOMPARE(abroad[Field::INTEST2], u"Hans Muster");
    QCOMPARE(abroad[Field::CAPDEST], QString());
    QCOMPARE(abroad[Field::CITTADEST], u"8001 Zürich");
    archive.readAt(1, record);
    QCOMPARE(record.text(Field::INTEST1), u"Spett.le");
    QCOMPARE(record.text(Field::INTEST2), u"Bianchi S.r.l.");
    QCOMPARE(record.text(Field::CAPDEST), u"00184");
}

// A card's country goes where the block prints it last, in place of a foreign region.
void TestPostalSteps::vCardAbroadTakesItsCountry()
{
    ImportSource source
        = importFile(QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Hans Muster\n"
                                "ADR:;;Bahnhofstrasse 1;Zürich;ZH;8001;Switzerland\nEND:VCARD\n"
                                "BEGIN:VCARD\nVERSION:3.0\nFN:Anna Verdi\n"
                                "ADR:;;Via Po 3;Roma;RM;00184;Italia\nEND:VCARD\n"),
                     QStringLiteral("rubrica.vcf"));
    const std::vector<ImportRow> rows = source.rows({});
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].fields[Field::PROV], u"Switzerland");
    QCOMPARE(rows[0].fields[Field::CITTADEST], u"8001 Zürich");
    QCOMPARE(rows[0].fields[Field::CAPDEST], QString());
    QCOMPARE(rows[1].fields[Field::PROV], u"RM");
    QCOMPARE(rows[1].fields[Field::CAPDEST], u"00184");
}

void TestPostalSteps::emptyProvinceTakesTheTownsSigla()
{
    const std::vector<ImportRow> without
        = importFile(QByteArray("Nome;Via;CAP;Città\n"
                                "Luca Neri;Via Dante 2;20099;Sesto San Giovanni\n"
                                "Anna Verdi;Via Po 3;38010;Samone\n"),
                     QStringLiteral("rubrica.csv"))
              .rows({});
    QCOMPARE(without[0].fields[Field::PROV], u"MI");
    QCOMPARE(without[1].fields[Field::PROV], QString()); // in two provinces
    // A province column left empty for a row is filled as the window's town box fills it; a
    // province the row gives, even one that is no sigla, is kept.
    const std::vector<ImportRow> with
        = importFile(QByteArray("Nome;Via;CAP;Città;Provincia\n"
                                "Luca Neri;Via Dante 2;20099;Sesto San Giovanni;\n"
                                "Anna Verdi;Via Po 3;20121;Milano;Mi\n"
                                "Ugo Bassi;Via Roma 1;20121;Milano;XX\n"),
                     QStringLiteral("rubrica.csv"))
              .rows({});
    QCOMPARE(with[0].fields[Field::PROV], u"MI");
    QCOMPARE(with[1].fields[Field::PROV], u"Mi");
    QCOMPARE(with[2].fields[Field::PROV], u"XX");
    // A vCard's address without a region, as an address book on a phone writes it.
    const std::vector<ImportRow> card
        = importFile(QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Luca Neri\r\n"
                                "N:Neri;Luca;;;\r\n"
                                "ADR:;;Via Dante 2;Forlì;;47121;\r\n"
                                "END:VCARD\r\n"),
                     QStringLiteral("rubrica.vcf"))
              .rows({});
    QCOMPARE(card.size(), std::size_t(1));
    QCOMPARE(card[0].fields[Field::PROV], u"FC");
}

// An address book's country column: a country other than Italy takes PROV's place (its region
// left), Italy named leaves the province, and the row keeps its postcode with the town. The
// country is no sender's column: a file without them still takes the given sender.
void TestPostalSteps::countryColumn()
{
    ImportSource source = importFile(
        QByteArray("First Name,Last Name,Home Street,Home City,Home State,Home Postal Code,"
                   "Home Country/Region\n"
                   "Hans,Muster,Bahnhofstrasse 1,Zürich,ZH,8001,Svizzera\n"
                   "Anna,Verdi,Via Po 3,Roma,RM,00184,Italia\n"
                   "Luca,Neri,Via Dante 2,Milano,MI,20121,\n"),
        QStringLiteral("contatti.csv"));
    QCOMPARE(source.matches().targetAt(6), ColumnTarget::Country);
    AddressFields sender;
    sender[Field::MITT1] = QStringLiteral("Studio Bianchi");
    const std::vector<ImportRow> rows = source.rows(sender);
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(rows[0].fields[Field::MITT1], u"Studio Bianchi");
    QCOMPARE((QStringList {rows[0].fields[Field::CAPDEST], rows[0].fields[Field::CITTADEST],
                           rows[0].fields[Field::PROV]}),
             (QStringList {"", "8001 Zürich", "Svizzera"}));
    QCOMPARE(rows[1].fields[Field::PROV], u"RM");
    QCOMPARE(rows[2].fields[Field::PROV], u"MI");
    QCOMPARE(checkRow(rows[0].fields), std::nullopt);
}

QTEST_GUILESS_MAIN(TestPostalSteps)
#include "tst_postalsteps.moc"

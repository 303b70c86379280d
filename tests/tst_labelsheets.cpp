// The label sheets: the table's sheets, the numbers that make no sheet, and the reader of the
// desktop's template files on a file written here.
#include "LabelFixtures.h"

#include "labels/LabelError.h"
#include "labels/LabelSheet.h"
#include "labels/SheetTemplates.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// Checks label sheets from three sides: the built-in table, the rules that refuse impossible
// measures, and the reader of template XML. The table-driven slots take their rows from the data
// slot of the same name, and the two types declared here need metatypes to travel through those
// rows. Templates are read first from bytes in memory, where a fault throws a LabelError, then
// from a folder on disk, where a faulty file is listed as refused and reading goes on.
Q_DECLARE_METATYPE(std::optional<SheetProblem>)
Q_DECLARE_METATYPE(LabelError::TemplateFault)

class TestLabelSheets : public QObject
{
    Q_OBJECT

private slots:
    void standardSheetsFitTheirPaper();
    void sheetProblems_data();
    void sheetProblems();
    void sheetsByName_data();
    void sheetsByName();
    void lengths_data();
    void lengths();
    void templateFileGivesItsA4RectangularSheets();
    void malformedTemplates_data();
    void malformedTemplates();
    void installedFoldersReadOnPastABrokenFile();
};

void TestLabelSheets::standardSheetsFitTheirPaper()
{
    for (const StandardSheetRow &row : kStandardSheets) {
        // Every row of the table is built and checked, so a sheet added there is covered without
        // touching this test.
        const LabelSheet sheet = standardSheet(row.which);
        QVERIFY2(!problemOf(sheet), qPrintable(sheet.key));
        // Labels of a row of the table touch or leave a gap, never overlap, and the grid is
        // centred within a millimetre across the A4 sheet, as the makers cut them.
        const QRectF last = sheet.labelRectMm(sheet.labelsPerSheet() - 1);
        // The last label's right edge gives the margin left on the right, which must match the
        // left one: a wrong width, pitch or column count in the table shows up here even when the
        // sheet still fits.
        QVERIFY2(qAbs((LabelSheet::kPaperWidthMm - last.right()) - sheet.leftMm) < 1.0,
                 qPrintable(sheet.key));
        // The key must lead back to the same sheet, since a sheet is found again by its name; two
        // rows sharing a key would fail here.
        QCOMPARE(standardSheetNamed(sheet.key), sheet);
    }
}

void TestLabelSheets::sheetProblems_data()
{
    QTest::addColumn<LabelSheet>("sheet");
    QTest::addColumn<std::optional<SheetProblem>>("problem");

    // Four columns and twelve rows of 48.5 x 21.2 mm labels, 8 mm from the left and 21.3 mm from
    // the top, with no gaps. Each row below starts again from this sheet, so that it carries its
    // own fault alone.
    const LabelSheet good = LabelFixtures::customSheet();
    QTest::newRow("the custom sheet") << good << std::optional<SheetProblem>();
    LabelSheet sheet = good;
    sheet.columns = 0;
    QTest::newRow("no column") << sheet << std::optional(SheetProblem::NoLabels);
    sheet = good;
    sheet.heightMm = 0;
    QTest::newRow("label of no height") << sheet << std::optional(SheetProblem::NoSize);
    sheet = good;
    sheet.leftMm = -1;
    QTest::newRow("margin below 0") << sheet << std::optional(SheetProblem::NoSize);
    sheet = good;
    // Labels 48.5 mm wide set every 40 mm would cover each other by 8.5 mm.
    sheet.pitchXMm = 40;
    QTest::newRow("pitch smaller than the label")
        << sheet << std::optional(SheetProblem::LabelsOverlap);
    sheet = good;
    sheet.rows = 13;
    // The top margin is raised too, because thirteen rows from 21.3 mm would end at 296.9 mm and
    // still fit. From 21.5 mm they end at 21.5 + 13 x 21.2 = 297.1 mm, and that 0.1 mm is already
    // too much.
    sheet.topMm = 21.5; // the last row's bottom 297.1 mm down
    QTest::newRow("a row too many") << sheet << std::optional(SheetProblem::OffThePaper);
    sheet = good;
    // 16.05 + 4 x 48.5 = 210.05 mm on paper 210 mm wide. With the row above, this holds the
    // tolerance between 0.05 and 0.1 mm.
    sheet.leftMm = 16.05; // the last column's right edge 0.05 mm past the paper's
    QTest::newRow("within the makers' rounding") << sheet << std::optional<SheetProblem>();
    sheet = good;
    sheet.columns = 1;
    sheet.pitchXMm = 1; // no pitch is used with one column
    QTest::newRow("one column, any pitch") << sheet << std::optional<SheetProblem>();
}

void TestLabelSheets::sheetProblems()
{
    QFETCH(LabelSheet, sheet);
    QFETCH(std::optional<SheetProblem>, problem);
    QCOMPARE(problemOf(sheet), problem);
}

void TestLabelSheets::sheetsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");

    QTest::newRow("size key") << "3x8-70x36"
                              << "3x8-70x36";
    QTest::newRow("decimals") << "2x7-99.1x38.1"
                              << "2x7-99.1x38.1";
    QTest::newRow("product with maker, other case") << "avery l7162"
                                                    << "2x8-99.1x33.9";
    QTest::newRow("product code alone") << "L7163"
                                        << "2x7-99.1x38.1";
    QTest::newRow("blanks around") << " 3x11-70x25.4 "
                                   << "3x11-70x25.4";
    // One millimetre off a real key: a name matches exactly or not at all, and the nearest sheet
    // is not offered.
    QTest::newRow("not a sheet") << "3x8-70x35" << QString();
    QTest::newRow("maker alone") << "Avery" << QString();
}

void TestLabelSheets::sheetsByName()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    const std::optional<LabelSheet> sheet = standardSheetNamed(name);
    // No sheet is turned into an empty string, so one comparison serves both the names found and
    // those refused.
    QCOMPARE(sheet ? sheet->key : QString(), key);
}

void TestLabelSheets::lengths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("mm"); // -1: no length

    // A bare number counts as points, 72 to the inch, so 72 is 25.4 mm; a pica is 12 points, so
    // 6pc gives the same.
    QTest::newRow("points without a unit") << "72" << 25.4;
    QTest::newRow("points") << "36pt" << 12.7;
    QTest::newRow("inches") << "1.5in" << 38.1;
    QTest::newRow("millimetres") << "15.15mm" << 15.15;
    QTest::newRow("centimetres") << "2.54cm" << 25.4;
    QTest::newRow("picas") << "6pc" << 25.4;
    QTest::newRow("fraction without a leading digit") << ".5in" << 12.7;
    QTest::newRow("blank before the unit") << "10 mm" << 10.0;
    QTest::newRow("decimal comma") << "1,5mm" << -1.0;
    QTest::newRow("unknown unit") << "3ft" << -1.0;
    QTest::newRow("unit alone") << "mm" << -1.0;
    QTest::newRow("negative") << "-3mm" << -1.0;
}

void TestLabelSheets::lengths()
{
    QFETCH(QString, text);
    QFETCH(double, mm);
    const std::optional<double> length = SheetTemplates::lengthMm(text);
    if (mm < 0) {
        QVERIFY(!length);
        // Leaves before the value is read, as there is none in an empty optional.
        return;
    }
    QVERIFY(length);
    // Converting units in floating point need not give the decimal exactly, hence a tolerance
    // instead of equality.
    QVERIFY2(qAbs(*length - mm) < 1e-9, qPrintable(QString::number(*length, 'f', 6)));
}

void TestLabelSheets::templateFileGivesItsA4RectangularSheets()
{
    const std::vector<LabelSheet> sheets
        = SheetTemplates::read(LabelFixtures::kTemplates, QStringLiteral("prova-templates.xml"));
    // The Letter sheet, the round labels and the sheet of two grids are passed over.
    QCOMPARE(sheets.size(), size_t(2));
    const LabelSheet &sheet = sheets[0];
    QCOMPARE(sheet.product, QStringLiteral("Prova P2110"));
    // A sheet read from a template is keyed by its product name, unlike the table's sheets, whose
    // keys spell out grid and size.
    QCOMPARE(sheet.key, sheet.product);
    QCOMPARE(sheet.columns, 3);
    QCOMPARE(sheet.rows, 7);
    QVERIFY(qAbs(sheet.widthMm - 63.5) < 1e-9);
    QVERIFY(qAbs(sheet.heightMm - 38.1) < 1e-9);
    QVERIFY(qAbs(sheet.leftMm - 7.2) < 1e-9);
    QVERIFY(qAbs(sheet.topMm - 15.15) < 1e-9);
    QVERIFY(qAbs(sheet.pitchXMm - 66) < 1e-9);
    QVERIFY(qAbs(sheet.pitchYMm - 38.1) < 1e-9);
    // The equal product takes the label of the one it names.
    LabelSheet equal = sheets[1];
    QCOMPARE(equal.product, QStringLiteral("Prova P2111"));
    // Key and product are the two fields that rightly differ; once they are made alike, one
    // comparison covers all the measures.
    equal.key = sheet.key;
    equal.product = sheet.product;
    QCOMPARE(equal, sheet);
}

void TestLabelSheets::malformedTemplates_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<LabelError::TemplateFault>("fault");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("line");

    using Fault = LabelError::TemplateFault;
    const QByteArray head = "<?xml version=\"1.0\"?>\n<Glabels-templates>\n";
    const QByteArray tail = "</Glabels-templates>\n";
    QTest::newRow("not XML") << head + "<Template brand=\"A\" part=\"1\" size=\"A4\">\n" + tail
                             << Fault::NotXml << QString() << 4; // told where the file ends
    QTest::newRow("empty file") << QByteArray() << Fault::NotXml << QString() << 1;
    QTest::newRow("another kind of file")
        << QByteArray("<?xml version=\"1.0\"?>\n<Glabels-document/>\n") << Fault::NotTemplates
        << "Glabels-document" << 2;
    QTest::newRow("template without its part")
        << head + "<Template brand=\"A\" size=\"A4\"/>\n" + tail << Fault::MissingValue
        << "Template part" << 3;
    QTest::newRow("layout without its columns") << head
            + "<Template brand=\"A\" part=\"1\" size=\"A4\">\n"
              "<Label-rectangle width=\"50mm\" height=\"20mm\">\n"
              "<Layout ny=\"2\" x0=\"0\" y0=\"0\" dx=\"50mm\" dy=\"20mm\"/>\n"
              "</Label-rectangle></Template>\n"
            + tail << Fault::MissingValue << "Layout nx"
                                                << 5;
    QTest::newRow("length that is no length") << head
            + "<Template brand=\"A\" part=\"1\" size=\"A4\">\n"
              "<Label-rectangle width=\"12qq\" height=\"20mm\"/></Template>\n"
            + tail << Fault::BadNumber << "12qq"
                                              << 4;
    // The part in equiv is looked for under the template's own brand, so the detail joins brand A
    // with part 9.
    QTest::newRow("equal to a part read nowhere")
        << head + "<Template brand=\"A\" part=\"2\" size=\"A4\" equiv=\"9\"/>\n" + tail
        << Fault::UnknownEquivalent << "A 9" << 3;
}

void TestLabelSheets::malformedTemplates()
{
    QFETCH(QByteArray, xml);
    QFETCH(LabelError::TemplateFault, fault);
    QFETCH(QString, detail);
    QFETCH(int, line);
    try {
        // The path is only a label for the error, as the content comes from the bytes: no such
        // file is made.
        SheetTemplates::read(xml, QStringLiteral("/tmp/rotto.xml"));
        QFAIL("a malformed file was read");
    } catch (const LabelError &error) {
        QCOMPARE(error.kind(), LabelError::Kind::TemplateMalformed);
        QCOMPARE(error.fault(), fault);
        QCOMPARE(error.path(), QStringLiteral("/tmp/rotto.xml"));
        QCOMPARE(error.line(), line);
        // For broken XML the message's wording is not fixed, only that there is one; the row's
        // empty detail is not compared.
        if (fault == LabelError::TemplateFault::NotXml)
            QVERIFY(!error.detail().isEmpty());
        else
            QCOMPARE(error.detail(), detail);
    }
}

void TestLabelSheets::installedFoldersReadOnPastABrokenFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A failed check in here returns from the lambda alone: the test is marked as failed but runs
    // on. The file is closed on leaving, so its bytes are on disk before the folder is read.
    const auto write = [&folder](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    // Cut off inside a tag, and first by name, so the good files come after the failure.
    write("a-rotto.xml", "<Glabels-templates><Template");
    write("b-prova-templates.xml", LabelFixtures::kTemplates);
    // A second file naming a product already read, and one equal to a part only the first holds.
    write("c-altri.template",
          "<Glabels-templates><Template brand=\"Prova\" part=\"P2110\" size=\"A4\">"
          "<Label-rectangle width=\"10mm\" height=\"10mm\"><Layout nx=\"1\" ny=\"1\" x0=\"0\" "
          "y0=\"0\"/></Label-rectangle></Template>"
          "<Template brand=\"prova\" part=\"P3\" size=\"A4\" equiv=\"P2111\"/>"
          "</Glabels-templates>");
    // Had this been read as a template it would count as a second refusal; it must appear neither
    // there nor among the sheets.
    write("d-non-modelli.txt", "nothing");

    const SheetTemplates::Installed installed = SheetTemplates::readFolders({folder.path()});
    QCOMPARE(installed.refused.size(), size_t(1));
    QCOMPARE(installed.refused[0].path(), folder.filePath(QStringLiteral("a-rotto.xml")));
    QStringList products;
    for (const LabelSheet &sheet : installed.sheets)
        products << sheet.product;
    // The repeated P2110 adds no second entry. "prova P3" keeps the brand as its file spells it,
    // though the part it equals was found under "Prova", ignoring case.
    QCOMPARE(products, QStringList({"Prova P2110", "Prova P2111", "prova P3"}));
    QVERIFY(qAbs(installed.sheets[0].widthMm - 63.5) < 1e-9); // the first one read stays
    // P3 gets its width through P2111, itself equal to P2110, so equivalence is followed along a
    // chain and across files.
    QVERIFY(qAbs(installed.sheets[2].widthMm - 63.5) < 1e-9);
}

QTEST_MAIN(TestLabelSheets)
#include "tst_labelsheets.moc"

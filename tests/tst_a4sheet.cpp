// The A4 sheet, the page of the first release, prints exactly as it always has: for a table of
// addresses and offsets, the PDF document's bytes and the words the test queue printed, with
// their positions, are those recorded in tests/golden/a4/ before the envelope formats got a
// layout of their own.
//
// The test runs with QT_HASH_SEED=0, so that the writer puts the fonts' objects in one order.
// To record them again (only after a change meant to move the A4 sheet): run this test with
// PLINARO_RECORD_GOLDEN set to the source's tests/golden/a4 folder, under the test printer.

#include "Addressees.h"
#include "FileBytes.h"
#include "PdfText.h"
#include "TestPrinter.h"

#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/QREPU/QREPU.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr const char *kRecordVariable = "PLINARO_RECORD_GOLDEN";

// The envelope's pair with a second line of sender.
AddressFields pairOf(const QStringList &texts)
{
    AddressFields fields = withEnvelopeSender(texts);
    fields[Field::MITT2] = QStringLiteral("di Anna Bianchi");
    return fields;
}

QString goldenFolder()
{
    return QStringLiteral(PLINARO_GOLDEN_DIR);
}

// The document with the two things that differ between runs blanked out: its creation time and,
// should the writer add one, its file identifier.
QByteArray withoutRunStamps(QByteArray pdf)
{
    static const QRegularExpression stamps(
        QStringLiteral("/CreationDate \\(D:[^)]*\\)|/ID \\[<[0-9A-Fa-f]*> ?<[0-9A-Fa-f]*>\\]"));
    QString latin = QString::fromLatin1(pdf);
    for (auto it = stamps.globalMatch(latin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            pdf[i] = 'x';
    }
    return pdf;
}

// One line per printed word: its text and its top-left corner on the landscape page in mm.
QStringList wordsOf(const PdfText::Page &page)
{
    QStringList lines;
    for (const PdfText::Word &word : page.words) {
        const QPointF at = TestPrinter::landscapeTopLeft(page, word);
        lines << QStringLiteral("%1 %2 %3")
                     .arg(word.text)
                     .arg(at.x(), 0, 'f', 2)
                     .arg(at.y(), 0, 'f', 2);
    }
    return lines;
}

} // namespace

class TestA4Sheet : public QObject
{
    Q_OBJECT

private slots:
    void sheetAsBefore_data();
    void sheetAsBefore();
};

void TestA4Sheet::sheetAsBefore_data()
{
    QTest::addColumn<AddressFields>("fields");
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<QString>("golden");
    const QStringList reset {QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("20"),
                             QStringLiteral("20")};
    const struct
    {
        const char *name;
        QStringList address;
        QStringList offsets;
    } rows[] = {
        {"two-name-lines",
         {"Ditta Rossi", "Ufficio acquisti", "Via Roma 1", "20121", "Milano", "MI"},
         reset},
        {"courtesy-line",
         {"Spett.le", "Ditta Verdi S.r.l.", "Piazza Duomo 4", "50122", "Firenze", "FI"},
         reset},
        {"empty-second-line", {"Mario Rossi", "", "Via Po 12", "10123", "Torino", "TO"}, reset},
        {"care-of",
         {"Giulia Neri", "c/o Studio Gallo", "Via Etnea 200", "95131", "Catania", "CT"},
         reset},
        {"abroad", {"Jean Dupont", "", "12 rue de Rivoli", "", "75001 Paris", "Francia"}, reset},
        {"line-of-45",
         {"Associazione Culturale Amici della Montagna X", "", "Via Garibaldi 7", "38122", "Trento",
          "TN"},
         reset},
        {"moved-offsets",
         {"Ditta Rossi", "Ufficio acquisti", "Via Roma 1", "20121", "Milano", "MI"},
         {QStringLiteral("-40"), QStringLiteral("300"), QStringLiteral("0"),
          QStringLiteral("150")}},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << pairOf(row.address) << row.offsets
                                << QString::fromLatin1(row.name);
}

void TestA4Sheet::sheetAsBefore()
{
    QFETCH(AddressFields, fields);
    QFETCH(QStringList, offsets);
    QFETCH(QString, golden);
    REQUIRE_TEST_PRINTER();

    TQRFM form;
    FillEnvelopeCaptions(form, fields);
    PositionEnvelopeLabels(form, {{offsets[0], offsets[1], offsets[2], offsets[3]}});
    const EnvelopeFormat a4;
    const QByteArray document = withoutRunStamps(EnvelopePrinter::pdfDocument({form.QREP()}, a4));

    QFile::remove(TestPrinter::pdfPath());
    QCOMPARE(form.print(), PrintOutcome::Printed);
    QTRY_VERIFY_WITH_TIMEOUT(TestPrinter::printed(), 30000);
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(TestPrinter::pdfPath(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    QStringList job;
    for (const auto &[name, value] : EnvelopePrinter::jobOptions(a4, 1))
        job << QString::fromLatin1(name + '=' + value);
    const QByteArray printed = (wordsOf(pages[0]) + job).join(u'\n').toUtf8() + '\n';

    const QDir folder(goldenFolder());
    const QString pdfGolden = folder.filePath(golden + QStringLiteral(".pdf"));
    const QString wordsGolden = folder.filePath(golden + QStringLiteral(".words"));
    if (!qEnvironmentVariableIsEmpty(kRecordVariable)) {
        QVERIFY(writeFileBytes(pdfGolden, document));
        QVERIFY(writeFileBytes(wordsGolden, printed));
        return;
    }
    QCOMPARE(QString::fromUtf8(printed), QString::fromUtf8(fileBytes(wordsGolden)));
    if (document != fileBytes(pdfGolden)) {
        const QString actual = QDir::temp().filePath(golden + QStringLiteral(".actual.pdf"));
        QVERIFY(writeFileBytes(actual, document));
        QFAIL(qPrintable(QStringLiteral("the PDF document differs from %1; it is in %2")
                             .arg(pdfGolden, actual)));
    }
}

QTEST_MAIN(TestA4Sheet)
#include "tst_a4sheet.moc"

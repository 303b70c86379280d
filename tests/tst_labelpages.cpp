// The labels on their sheets, read back from the PDF and from the test printer's output: the
// pages' size and count, each label's first line on its place, a block made smaller to fit and
// one that cannot, the sender's line, the calibration sheet's outlines.
#include "LabelFixtures.h"
#include "PdfText.h"
#include "TestPrinter.h"

#include "labels/LabelPages.h"
#include "labels/LabelPrinter.h"
#include "labels/LabelSheet.h"

#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// Every label's first line is checked to this many millimetres from its intended place.
constexpr double kPlaceToleranceMm = 0.2;
constexpr double kA4WidthMm = 210;
constexpr double kA4HeightMm = 297;

LabelOptions optionsFor(const LabelSheet &sheet, int firstFree, bool withSender = false)
{
    LabelOptions options;
    options.sheet = sheet;
    options.firstFree = firstFree;
    options.withSender = withSender;
    options.blockFont = LabelFixtures::envelopeBlockFont();
    return options;
}

QList<PdfText::Page> pagesOf(const QByteArray &pdf, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(path, &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return pages;
}

// Each address's first line "DestN" lies at the inner margin of label firstFree + N - 1,
// counted on from the first sheet's first label.
void verifyFirstLines(const QList<PdfText::Page> &pages, const LabelOptions &options, int count)
{
    const int perSheet = options.sheet.labelsPerSheet();
    for (int n = 1; n <= count; ++n) {
        const int place = options.firstFree + n - 1;
        const PdfText::Page &page = pages[place / perSheet];
        const QString name = QStringLiteral("Dest%1").arg(n);
        const PdfText::Word *word = PdfText::find(page, name);
        QVERIFY2(word, qPrintable(name));
        const QRectF label
            = options.sheet.labelRectMm(place % perSheet).translated(options.shiftMm);
        const QPointF wanted
            = label.topLeft() + QPointF(LabelPages::kInnerMarginMm, LabelPages::kInnerMarginMm);
        QVERIFY2(qAbs(word->xMin - wanted.x()) <= kPlaceToleranceMm
                     && qAbs(word->yMin - wanted.y()) <= kPlaceToleranceMm,
                 qPrintable(QStringLiteral("%1 at %2, %3 mm, meant for %4, %5")
                                .arg(name)
                                .arg(word->xMin)
                                .arg(word->yMin)
                                .arg(wanted.x())
                                .arg(wanted.y())));
    }
}

} // namespace

class TestLabelPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labelsLandOnTheirPlaces_data();
    void labelsLandOnTheirPlaces();
    void blockMadeSmallerToFit();
    void blockThatCannotFitIsNamed();
    void senderLineAboveTheBlock();
    void firstFreeOutsideTheSheet();
    void outlinesOfTheCalibrationSheet();
    void printedAsOneJobOfA4Sheets();

private:
    QTemporaryDir m_folder;
};

void TestLabelPages::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void TestLabelPages::labelsLandOnTheirPlaces_data()
{
    QTest::addColumn<LabelSheet>("sheet");
    QTest::addColumn<int>("firstFree");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPointF>("shiftMm");
    QTest::addColumn<int>("pages");

    const LabelSheet l7163 = standardSheet(StandardSheet::Sheet2x7_99x38);
    const LabelSheet a3475 = standardSheet(StandardSheet::Sheet3x8_70x36);
    QTest::newRow("2x7, a full sheet") << l7163 << 0 << 14 << QPointF() << 1;
    QTest::newRow("2x7, one label over") << l7163 << 0 << 15 << QPointF() << 2;
    QTest::newRow("3x8, from the 5th label") << a3475 << 4 << 20 << QPointF() << 1;
    QTest::newRow("3x8, from the last label") << a3475 << 23 << 3 << QPointF() << 2;
    QTest::newRow("3x8, shifted") << a3475 << 0 << 30 << QPointF(1.5, -0.8) << 2;
    QTest::newRow("template, from row 3")
        << LabelFixtures::templateSheet() << 6 << 40 << QPointF() << 3;
    QTest::newRow("custom, from the 2nd")
        << LabelFixtures::customSheet() << 1 << 47 << QPointF() << 1;
}

void TestLabelPages::labelsLandOnTheirPlaces()
{
    QFETCH(LabelSheet, sheet);
    QFETCH(int, firstFree);
    QFETCH(int, count);
    QFETCH(QPointF, shiftMm);
    QFETCH(int, pages);

    LabelOptions options = optionsFor(sheet, firstFree);
    options.shiftMm = shiftMm;
    const LabelPlan plan = LabelPages::plan(LabelFixtures::numberedAddresses(count), options);
    QVERIFY(plan.notFitting.isEmpty());
    const QList<PdfText::Page> read = pagesOf(LabelPrinter::pdfDocument(plan.pages),
                                              m_folder.filePath(QStringLiteral("labels.pdf")));
    QCOMPARE(read.size(), pages);
    for (const PdfText::Page &page : read) {
        QVERIFY(qAbs(page.width - kA4WidthMm) < 0.1 && qAbs(page.height - kA4HeightMm) < 0.1);
        QCOMPARE(page.rotation, 0);
    }
    verifyFirstLines(read, options, count);
    // The used labels before the first free one stay blank.
    QVERIFY(!PdfText::find(read[0], QStringLiteral("Dest0")));
}

void TestLabelPages::blockMadeSmallerToFit()
{
    // 70 x 25.4 mm: four lines of the envelope's 12 pt need 19.3 mm, 17.4 mm are inside.
    const LabelOptions options = optionsFor(standardSheet(StandardSheet::Sheet3x11_70x25), 0);
    const std::vector<LabelAddress> addresses {
        {{QStringLiteral("Dest1"), QStringLiteral("C.A. SIG. BIANCHI"),
          QStringLiteral("VIA ROMA 1"), QStringLiteral("00184 ROMA RM")},
         QString()},
        {{QStringLiteral("Dest2 Srl"), QStringLiteral("VIA DEI MILLE 1")}, QString()},
    };
    const LabelPlan plan = LabelPages::plan(addresses, options);
    QVERIFY(plan.notFitting.isEmpty());
    const PlacedLabel &shrunk = plan.pages[0].labels[0];
    QVERIFY(shrunk.fits);
    QVERIFY2(shrunk.font.pointSizeF() < 12 && shrunk.font.pointSizeF() >= 8,
             qPrintable(QString::number(shrunk.font.pointSizeF())));
    QCOMPARE(plan.pages[0].labels[1].font.pointSizeF(), 12.0); // two lines keep the envelope's
    QCOMPARE(shrunk.font.family(), LabelFixtures::envelopeBlockFont().family());
    QVERIFY(shrunk.font.bold());

    // On the page the smaller block's last line ends inside the label's inner margin.
    const QList<PdfText::Page> read = pagesOf(LabelPrinter::pdfDocument(plan.pages),
                                              m_folder.filePath(QStringLiteral("small.pdf")));
    QCOMPARE(read.size(), 1);
    const PdfText::Word *last = PdfText::find(read[0], QStringLiteral("RM"));
    QVERIFY(last);
    const QRectF label = options.sheet.labelRectMm(0);
    QVERIFY2(last->yMax <= label.bottom() - LabelPages::kInnerMarginMm + kPlaceToleranceMm,
             qPrintable(QString::number(last->yMax)));
    verifyFirstLines(read, options, 1);
}

void TestLabelPages::blockThatCannotFitIsNamed()
{
    const LabelOptions options = optionsFor(standardSheet(StandardSheet::Sheet3x11_70x25), 0);
    const std::vector<LabelAddress> addresses {
        {{QStringLiteral("Dest1"), QStringLiteral("VIA ROMA 1"), QStringLiteral("00184 ROMA RM")},
         QString()},
        // Six lines need 19.4 mm at 8 pt; one line is wider than 62 mm at 8 pt.
        {{QStringLiteral("STUDIO ASSOCIATO"), QStringLiteral("C.A. DOTT. BIANCHI"),
          QStringLiteral("SCALA B"), QStringLiteral("PIANO 3"), QStringLiteral("VIA ROMA 1"),
          QStringLiteral("00184 ROMA RM")},
         QString()},
        {{QStringLiteral("AMMINISTRAZIONE CONDOMINIALE DEL SUPERCONDOMINIO DI VIA DEI GLADIOLI")},
         QString()},
    };
    const LabelPlan plan = LabelPages::plan(addresses, options);
    QCOMPARE(plan.notFitting,
             QStringList({"STUDIO ASSOCIATO",
                          "AMMINISTRAZIONE CONDOMINIALE DEL SUPERCONDOMINIO DI VIA DEI GLADIOLI"}));
    QVERIFY(!plan.pages[0].labels[1].fits);
    QCOMPARE(plan.pages[0].labels[1].font.pointSizeF(), LabelPages::kSmallestPointSize);
}

void TestLabelPages::senderLineAboveTheBlock()
{
    const LabelOptions options = optionsFor(standardSheet(StandardSheet::Sheet2x7_99x38), 0, true);
    const LabelPlan plan = LabelPages::plan(LabelFixtures::numberedAddresses(2), options);
    const QList<PdfText::Page> read = pagesOf(LabelPrinter::pdfDocument(plan.pages),
                                              m_folder.filePath(QStringLiteral("sender.pdf")));
    QCOMPARE(read.size(), 1);
    for (int n = 1; n <= 2; ++n) {
        const QRectF label = options.sheet.labelRectMm(n - 1);
        const PdfText::Word *sender = PdfText::find(read[0], QStringLiteral("Mitt%1").arg(n));
        const PdfText::Word *first = PdfText::find(read[0], QStringLiteral("Dest%1").arg(n));
        QVERIFY(sender && first);
        QVERIFY(qAbs(sender->xMin - (label.left() + LabelPages::kInnerMarginMm))
                <= kPlaceToleranceMm);
        QVERIFY(qAbs(sender->yMin - (label.top() + LabelPages::kInnerMarginMm))
                <= kPlaceToleranceMm);
        // Small, and the block below it with the gap between.
        QVERIFY(sender->yMax - sender->yMin < 3.2);
        QVERIFY(first->yMin >= sender->yMax + LabelPages::kSenderGapMm - kPlaceToleranceMm);
        QVERIFY(qAbs(first->xMin - sender->xMin) <= kPlaceToleranceMm);
    }
}

void TestLabelPages::firstFreeOutsideTheSheet()
{
    const LabelSheet sheet = standardSheet(StandardSheet::Sheet2x4_105x74);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             LabelPages::plan(LabelFixtures::numberedAddresses(1),
                                              optionsFor(sheet, sheet.labelsPerSheet())));
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        LabelPages::plan(LabelFixtures::numberedAddresses(1), optionsFor(sheet, -1)));
}

void TestLabelPages::outlinesOfTheCalibrationSheet()
{
    const LabelSheet sheet = standardSheet(StandardSheet::Sheet3x8_70x36);
    const QPointF shift(2, 1);
    const QList<PdfText::Page> read = pagesOf(LabelPrinter::outlineDocument(sheet, shift),
                                              m_folder.filePath(QStringLiteral("outline.pdf")));
    QCOMPARE(read.size(), 1);
    // Each label's number stands just inside its top-left corner, where the shift puts it.
    for (int i = 0; i < sheet.labelsPerSheet(); ++i) {
        const QRectF label = sheet.labelRectMm(i).translated(shift);
        const PdfText::Word *number = PdfText::find(read[0], QString::number(i + 1));
        if (!number)
            QFAIL(qPrintable(QString::number(i + 1)));
        QVERIFY(number->xMin > label.left() && number->xMin < label.left() + 2);
        QVERIFY(number->yMin > label.top() && number->yMin < label.top() + 2);
    }
}

void TestLabelPages::printedAsOneJobOfA4Sheets()
{
    if (qEnvironmentVariableIsEmpty(TestPrinter::kPrintDirVariable))
        QSKIP("no test printer (run under tools/test.sh or tools/test-printer.sh)");
    QFile::remove(TestPrinter::pdfPath());
    const LabelOptions options = optionsFor(standardSheet(StandardSheet::Sheet3x8_70x36), 22);
    const LabelPlan plan = LabelPages::plan(LabelFixtures::numberedAddresses(27), options);
    LabelPrinter::print(QString(), LabelPrinter::pdfDocument(plan.pages), int(plan.pages.size()));
    QTRY_VERIFY_WITH_TIMEOUT(TestPrinter::printed(), 30000);
    QString error;
    const QList<PdfText::Page> read = PdfText::read(TestPrinter::pdfPath(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), 3);
    for (const PdfText::Page &page : read) {
        QVERIFY(qAbs(page.width - kA4WidthMm) < 0.5 && qAbs(page.height - kA4HeightMm) < 0.5);
        QCOMPARE(page.rotation, 0);
    }
    verifyFirstLines(read, options, 27);
    // The queue names the job for what it holds, as the envelopes' jobs are "Busta".
    const QMap<QString, QString> job
        = TestPrinter::lastJobAttributes(TestPrinter::defaultPrinterName());
    QVERIFY2(!job.isEmpty(), "ipptool read no job: is cups-ipp-utils installed?");
    QCOMPARE(job.value(QStringLiteral("job-name")), QStringLiteral("Etichette"));
}

QTEST_MAIN(TestLabelPages)
#include "tst_labelpages.moc"

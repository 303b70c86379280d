#include "LabelNames.h"
#include "TestPrinter.h"
#include "common/WholeFile.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/PrintableArea.h"
#include "envelope/QREPU/QREPU.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

// Which part of the page the default printer can ink, and which labels' text falls outside it.
class TestPrintableArea : public QObject
{
    Q_OBJECT

private slots:
    void sheetMarginsOnTheTurnedPage_data();
    void sheetMarginsOnTheTurnedPage();
    void defaultPrinterAreaFromItsDriver_data();
    void defaultPrinterAreaFromItsDriver();
    void noDefaultPrinterNoArea();
    void inkedTextIsWhereThePageInks();
    void labelsCutByTheTestQueue_data();
    void labelsCutByTheTestQueue();
};

using namespace TestPrinter;

Q_DECLARE_METATYPE(EnvelopeFormat)
using Cuts = std::map<QString, double>; // label, millimetres out (negative: any amount)
Q_DECLARE_METATYPE(Cuts)

namespace {

EnvelopeFormat format(PaperFormat paper, PageTurn turn)
{
    EnvelopeFormat f;
    f.paper = paper;
    f.turn = turn;
    return f;
}

// The test queue's driver has 18 pt (6.35 mm) at the sheet's left and right and 36 pt (12.7 mm)
// at its top and bottom on A4 and DL alike.
constexpr double kSide = 6.35;
constexpr double kEnd = 12.7;

bool near(const QRectF &a, const QRectF &b)
{
    return qAbs(a.left() - b.left()) < 0.01 && qAbs(a.top() - b.top()) < 0.01
        && qAbs(a.right() - b.right()) < 0.01 && qAbs(a.bottom() - b.bottom()) < 0.01;
}

QString describe(const QRectF &r)
{
    return QStringLiteral("%1, %2 to %3, %4 mm")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom());
}

TQRFM filledForm(const QStringList &alignment)
{
    AddressFields fields;
    fields[Field::INTEST1] = QStringLiteral("Ditta Rossi");
    fields[Field::INTEST2] = QStringLiteral("Ufficio acquisti");
    fields[Field::VIADEST] = QStringLiteral("Via Roma 1");
    fields[Field::CAPDEST] = QStringLiteral("20121");
    fields[Field::CITTADEST] = QStringLiteral("Milano");
    fields[Field::PROV] = QStringLiteral("MI");
    fields[Field::MITT1] = QStringLiteral("Mittente");
    fields[Field::VIA] = QStringLiteral("Via Po 3");
    fields[Field::CAP] = QStringLiteral("10100");
    fields[Field::LOCAL] = QStringLiteral("Torino");
    TQRFM form;
    FillEnvelopeCaptions(form, fields);
    PositionEnvelopeLabels(form, {{alignment[0], alignment[1], alignment[2], alignment[3]}});
    return form;
}

// The box of the dark pixels of a grey image within a window, in millimetres.
QRectF inkIn(const QImage &page, double dotsPerMm, const QRectF &windowMm)
{
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    const QRect window(int(windowMm.left() * dotsPerMm), int(windowMm.top() * dotsPerMm),
                       int(windowMm.width() * dotsPerMm), int(windowMm.height() * dotsPerMm));
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                left = qMin(left, x);
                right = qMax(right, x + 1);
                top = qMin(top, y);
                bottom = qMax(bottom, y + 1);
            }
        }
    }
    return QRectF(QPointF(left, top) / dotsPerMm, QPointF(right, bottom) / dotsPerMm);
}

} // namespace

void TestPrintableArea::sheetMarginsOnTheTurnedPage_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QRectF>("area");
    // The sheet's margins: 1 mm left, 2 top, 3 right, 4 bottom.
    QTest::newRow("A4 turned by the printer: anticlockwise")
        << format(PaperFormat::A4, PageTurn::Printer) << QRectF(QPointF(4, 1), QPointF(295, 207));
    QTest::newRow("A4 turned left")
        << format(PaperFormat::A4, PageTurn::Left) << QRectF(QPointF(4, 1), QPointF(295, 207));
    QTest::newRow("A4 turned right")
        << format(PaperFormat::A4, PageTurn::Right) << QRectF(QPointF(2, 3), QPointF(293, 209));
    QTest::newRow("DL turned right")
        << format(PaperFormat::DL, PageTurn::Right) << QRectF(QPointF(2, 3), QPointF(216, 109));
}

void TestPrintableArea::sheetMarginsOnTheTurnedPage()
{
    QFETCH(EnvelopeFormat, format);
    QFETCH(QRectF, area);
    const QRectF got = PrintableArea::onLandscapePage(QMarginsF(1, 2, 3, 4), format);
    QVERIFY2(near(got, area), qPrintable(describe(got)));
}

void TestPrintableArea::defaultPrinterAreaFromItsDriver_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QRectF>("area");
    const QRectF a4(QPointF(kEnd, kSide), QPointF(297 - kEnd, 210 - kSide));
    QTest::newRow("A4") << format(PaperFormat::A4, PageTurn::Printer) << a4;
    QTest::newRow("DL turned right")
        << format(PaperFormat::DL, PageTurn::Right)
        << QRectF(QPointF(kEnd, kSide), QPointF(220 - kEnd, 110 - kSide));
    // The driver has no C4: its default paper's margins stand in.
    QTest::newRow("C4, a paper the driver lacks")
        << format(PaperFormat::C4, PageTurn::Printer)
        << QRectF(QPointF(kEnd, kSide), QPointF(324 - kEnd, 229 - kSide));
}

void TestPrintableArea::defaultPrinterAreaFromItsDriver()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(EnvelopeFormat, format);
    QFETCH(QRectF, area);
    const auto got = PrintableArea::ofPrinter(QString(), format);
    QVERIFY(got);
    QCOMPARE(got->printer, qEnvironmentVariable("PLINARO_TEST_PRINTER"));
    QVERIFY2(near(got->mm, area), qPrintable(describe(got->mm)));
}

void TestPrintableArea::noDefaultPrinterNoArea()
{
    if (!defaultPrinterName().isEmpty())
        QSKIP("a default printer is installed; the ctest entry tst_printablearea_noprinter runs "
              "this case against a scheduler that is not there");
    QVERIFY(!PrintableArea::ofPrinter(QString(), EnvelopeFormat {}));
}

// The text's tight box at the printed size against the dark pixels of the page as poppler draws
// it at 600 dpi.
void TestPrintableArea::inkedTextIsWhereThePageInks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const TQRFM form = filledForm({"120", "20", "0", "0"});
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    writeWholeFile(pdf, EnvelopePrinter::pdfDocument({form.QREP()}));
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {"-r", "600", "-gray", "-singlefile", pdf, dir.filePath(QStringLiteral("page"))});
    QVERIFY2(raster.waitForFinished(30000) && raster.exitCode() == 0, "pdftoppm failed");
    QImageReader::setAllocationLimit(512); // an A4 page at 600 dpi
    const QImage page(dir.filePath(QStringLiteral("page.pgm")));
    QVERIFY(!page.isNull());
    const double dotsPerMm = 600 / 25.4;
    for (const char *name : {"QRMITT1", "QRINTEST1", "QRCAPDEST"}) {
        const QRectF expected
            = PrintableArea::inkedRect(form.label(labelNamed(QString::fromLatin1(name))));
        const QRectF inked = inkIn(page, dotsPerMm, expected.adjusted(-1, -1, 1, 1));
        QVERIFY2(qAbs(inked.left() - expected.left()) < PdfText::kToleranceMm
                     && qAbs(inked.top() - expected.top()) < PdfText::kToleranceMm
                     && qAbs(inked.right() - expected.right()) < PdfText::kToleranceMm
                     && qAbs(inked.bottom() - expected.bottom()) < PdfText::kToleranceMm,
                 qPrintable(QStringLiteral("%1: inked %2, expected %3")
                                .arg(name, describe(inked), describe(expected))));
    }
}

void TestPrintableArea::labelsCutByTheTestQueue_data()
{
    QTest::addColumn<QStringList>("alignment");
    QTest::addColumn<Cuts>("cuts");
    // Every sender line starts 24 units (6.35 mm) from the margin, 11.35 mm from the edge: the
    // driver's 12.7 mm strip takes the first 1.1 mm of the ink, the M's side bearing spared.
    QTest::newRow("the starting offsets cut every sender line")
        << QStringList {"120", "20", "0", "0"}
        << Cuts {{"QRMITT1", 1.1}, {"QRVIA", -1}, {"QRCAP1", -1}};
    QTest::newRow("the sender 1.6 mm further right is whole")
        << QStringList {"120", "20", "0", "6"} << Cuts {};
    QTest::newRow("the addressee pushed over the right edge")
        << QStringList {"120", "850", "0", "6"}
        << Cuts {{"QRINTEST1", -1}, {"QRINTEST2", -1}, {"QRVIADEST", -1}, {"QRCITTADEST", -1}};
    QTest::newRow("the addressee pushed below the bottom edge")
        << QStringList {"700", "20", "0", "6"}
        << Cuts {{"QRINTEST1", -1},
                 {"QRINTEST2", -1},
                 {"QRVIADEST", -1},
                 {"QRCAPDEST", -1},
                 {"QRCITTADEST", -1}};
    QTest::newRow("the sender pushed above the top edge")
        << QStringList {"120", "20", "-60", "6"}
        << Cuts {{"QRMITT1", -1}, {"QRVIA", -1}, {"QRCAP1", -1}};
}

void TestPrintableArea::labelsCutByTheTestQueue()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(QStringList, alignment);
    QFETCH(Cuts, cuts);
    const auto area = PrintableArea::ofPrinter(QString(), EnvelopeFormat {});
    QVERIFY(area);
    Cuts got;
    for (const LabelCut &cut : PrintableArea::labelsCut(filledForm(alignment).QREP(), area->mm))
        got[nameOf(cut.label)] = cut.outsideMm;
    QStringList gotNames;
    for (const auto &[label, mm] : got)
        gotNames << QStringLiteral("%1 %2").arg(label).arg(mm, 0, 'f', 2);
    QCOMPARE(got.size(), cuts.size());
    for (const auto &[label, mm] : cuts) {
        QVERIFY2(got.count(label),
                 qPrintable(label + QStringLiteral(" not cut: ") + gotNames.join(", ")));
        QVERIFY2(got[label] > 0, qPrintable(gotNames.join(", ")));
        if (mm > 0)
            QVERIFY2(qAbs(got[label] - mm) < 0.05, qPrintable(gotNames.join(", ")));
    }
}

QTEST_MAIN(TestPrintableArea)
#include "tst_printablearea.moc"

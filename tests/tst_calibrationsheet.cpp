// The calibration sheet read back from its PDF: the crosses and their places, the fold scales
// around the centre lines, nothing outside the printable area; and the offsets computed from
// where the crosses landed or where the folds crossed the scales.
#include "PdfText.h"

#include "envelope/CalibrationSheet.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/QREPU/QREPU.h"

#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(EnvelopeFormat)

namespace {

const CalibrationSheet::Words kWords {"Indirizzo", "Mittente", "sinistra %1 mm, alto %2 mm",
                                      "piega", "piega"};

CalibrationSheet::Sheet sheetFor(const EnvelopeFormat &format, const AlignmentSettings &offsets,
                                 const std::optional<QRectF> &printableMm = std::nullopt)
{
    TQRFM form;
    ComposeEnvelope(form, AddressFields(), offsets, format);
    return {format, CalibrationSheet::crossesOf(form.QREP()),
            CalibrationSheet::markArea(format.sizeMm(), printableMm), kWords};
}

// The sheet's first page read back from its PDF.
PdfText::Page readBack(const CalibrationSheet::Sheet &sheet)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("prova.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(CalibrationSheet::pdfDocument(sheet));
    file.close();
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(path, &error);
    return pages.value(0);
}

QString textOf(const PdfText::Page &page)
{
    QStringList words;
    for (const PdfText::Word &word : page.words)
        words << word.text;
    return words.join(u' ');
}

// The scale numbers: the word's centre, across or down, for each number the sheet writes.
QList<QPointF> centresOf(const PdfText::Page &page, const QString &number)
{
    QList<QPointF> centres;
    for (const PdfText::Word &word : page.words) {
        if (word.text == number)
            centres << QPointF((word.xMin + word.xMax) / 2, (word.yMin + word.yMax) / 2);
    }
    return centres;
}

Offsets offsets(qint32 a, qint32 b, qint32 c, qint32 d)
{
    return Offsets {{a, b, c, d}};
}

} // namespace

Q_DECLARE_METATYPE(Offsets)

class TestCalibrationSheet : public QObject
{
    Q_OBJECT

private slots:
    void crossesAreLabelledWithTheirPlace();
    void foldScalesAroundTheCentreLines_data();
    void foldScalesAroundTheCentreLines();
    void nothingOutsideThePrintableArea();
    void turnedSheetIsPortrait_data();
    void turnedSheetIsPortrait();
    void correctedFromTheCrosses_data();
    void correctedFromTheCrosses();
    void correctedFromTheFolds_data();
    void correctedFromTheFolds();
};

void TestCalibrationSheet::crossesAreLabelledWithTheirPlace()
{
    const PdfText::Page page = readBack(sheetFor({}, {{"120", "20", "20", "20"}}));
    const QString text = textOf(page);
    // The addressee's first line at 5 mm + (160 + 20) / 96 inch across, 5 mm + (100 + 120) / 96
    // inch down; the sender's at 5 mm + (24 + 20) / 96 and 5 mm + (3 + 20) / 96 inch.
    QVERIFY2(text.contains("Indirizzo: sinistra 52,6 mm, alto 63,2 mm"), qPrintable(text));
    QVERIFY2(text.contains("Mittente: sinistra 16,6 mm, alto 11,1 mm"), qPrintable(text));
    // The caption starts just right of its cross.
    const PdfText::Word *caption = PdfText::find(page, QStringLiteral("Indirizzo:"));
    QVERIFY(caption);
    QVERIFY(qAbs(caption->xMin - (52.625 + 1)) < 0.5);
}

void TestCalibrationSheet::foldScalesAroundTheCentreLines_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::newRow("A4") << EnvelopeFormat {};
    QTest::newRow("DL") << EnvelopeFormat {PaperFormat::DL};
    QTest::newRow("custom") << EnvelopeFormat {PaperFormat::Custom, 250, 125};
}

// Numbered every 5 mm from -10 to +10: the scale across the vertical centre line near the top,
// the one across the horizontal centre line near the left edge, each 0 on its centre line.
void TestCalibrationSheet::foldScalesAroundTheCentreLines()
{
    QFETCH(EnvelopeFormat, format);
    const PdfText::Page page = readBack(sheetFor(format, AlignmentSettings::resetValues()));
    const QSizeF size = format.sizeMm();
    for (int number = -10; number <= 10; number += 5) {
        const QList<QPointF> centres = centresOf(page, QString::number(number));
        const auto across = std::find_if(centres.begin(), centres.end(),
                                         [](const QPointF &c) { return c.y() < 20; });
        const auto down = std::find_if(centres.begin(), centres.end(), [&size](const QPointF &c) {
            return c.x() < 20 && qAbs(c.y() - size.height() / 2) <= 11;
        });
        QVERIFY2(across != centres.end() && down != centres.end(),
                 qPrintable(QString::number(number)));
        QVERIFY2(qAbs(across->x() - (size.width() / 2 + number)) < 0.1,
                 qPrintable(QStringLiteral("%1 across at %2").arg(number).arg(across->x())));
        QVERIFY2(qAbs(down->y() - (size.height() / 2 + number)) < 0.25,
                 qPrintable(QStringLiteral("%1 down at %2").arg(number).arg(down->y())));
    }
}

// A printer that leaves a wide border: every word of the sheet stays inside what it prints.
void TestCalibrationSheet::nothingOutsideThePrintableArea()
{
    const QRectF printable(QPointF(9, 12.5), QPointF(297 - 4.2, 210 - 4.2));
    const PdfText::Page page = readBack(sheetFor({}, {{"120", "20", "0", "0"}}, printable));
    QVERIFY(!page.words.isEmpty());
    for (const PdfText::Word &word : page.words) {
        const QRectF box(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax));
        QVERIFY2(printable.contains(box), qPrintable(word.text));
    }
    // The scales moved in with the border; the sender's cross at 11.3, 5.8 mm is cut to what
    // prints, its caption with it.
    QVERIFY(!centresOf(page, QStringLiteral("0")).isEmpty());
}

void TestCalibrationSheet::turnedSheetIsPortrait_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::newRow("DL left") << EnvelopeFormat {PaperFormat::DL, 0, 0, PageTurn::Left};
    QTest::newRow("C5 right") << EnvelopeFormat {PaperFormat::C5, 0, 0, PageTurn::Right};
}

void TestCalibrationSheet::turnedSheetIsPortrait()
{
    QFETCH(EnvelopeFormat, format);
    const PdfText::Page page = readBack(sheetFor(format, AlignmentSettings::resetValues()));
    const QSizeF size = format.sizeMm();
    // The sheet goes on the envelope's own paper, whole points rounded down.
    QVERIFY(qAbs(page.width - size.height()) < 0.36);
    QVERIFY(qAbs(page.height - size.width()) < 0.36);
    // The top scale's numbers lie along the sheet's left edge (turned left) or right edge.
    double nearest = size.height();
    for (const PdfText::Word &word : page.words) {
        if (word.text == QStringLiteral("10"))
            nearest = std::min(
                nearest, format.turn == PageTurn::Left ? word.xMin : size.height() - word.xMax);
    }
    QVERIFY2(nearest < 15, qPrintable(QString::number(nearest)));
}

void TestCalibrationSheet::correctedFromTheCrosses_data()
{
    QTest::addColumn<QPointF>("addressee"); // where each cross was measured, mm
    QTest::addColumn<QPointF>("sender");
    QTest::addColumn<Offsets>("expected");
    // Meant for 52.6, 63.2 and 16.6, 11.1 mm at 120, 20, 20, 20; a layout unit is 0.2646 mm.
    QTest::newRow("where meant") << QPointF(52.6, 63.2) << QPointF(16.6, 11.1)
                                 << offsets(120, 20, 20, 20);
    QTest::newRow("both 2 mm right and 3 mm low")
        << QPointF(54.6, 66.2) << QPointF(18.6, 14.1) << offsets(109, 13, 9, 13);
    QTest::newRow("the addressee alone, 1 mm high and left")
        << QPointF(51.6, 62.2) << QPointF(16.6, 11.1) << offsets(124, 24, 20, 20);
    QTest::newRow("to the nearest unit, not the spinner's step")
        << QPointF(52.6, 63.2) << QPointF(15.8, 11.1) << offsets(120, 20, 20, 23);
    QTest::newRow("a tenth of a millimetre is no unit")
        << QPointF(52.7, 63.1) << QPointF(16.6, 11.1) << offsets(120, 20, 20, 20);
    // The file and the print take any integer: clipped, the sender would stay 2.6 mm off.
    QTest::newRow("beyond the box's range: kept")
        << QPointF(52.6, 63.2) << QPointF(16.6, 16.4) << offsets(120, 20, 0, 20);
    QTest::newRow("negative: kept")
        << QPointF(52.6, 63.2) << QPointF(16.6, 19.1) << offsets(120, 20, -10, 20);
}

void TestCalibrationSheet::correctedFromTheCrosses()
{
    QFETCH(QPointF, addressee);
    QFETCH(QPointF, sender);
    QFETCH(Offsets, expected);
    const CalibrationSheet::Sheet sheet = sheetFor({}, {{"120", "20", "20", "20"}});
    QCOMPARE(Calibration::corrected(offsets(120, 20, 20, 20), sheet.crosses, {addressee, sender}),
             expected);
}

void TestCalibrationSheet::correctedFromTheFolds_data()
{
    QTest::addColumn<double>("across"); // where the fold crossed each scale, mm
    QTest::addColumn<double>("down");
    QTest::addColumn<Offsets>("expected");
    QTest::newRow("on zero: no shift") << 0.0 << 0.0 << offsets(120, 20, 20, 20);
    // Printed 2 mm right and 3 mm low, the fold crosses the scales at -2 and -3.
    QTest::newRow("2 mm right and 3 mm low") << -2.0 << -3.0 << offsets(109, 12, 9, 12);
    QTest::newRow("half a millimetre up") << 0.0 << 0.5 << offsets(122, 20, 22, 20);
    QTest::newRow("far left: beyond the sender's range, kept")
        << 10.0 << 0.0 << offsets(120, 58, 20, 58);
    QTest::newRow("far right: negative, kept") << -8.0 << 0.0 << offsets(120, -10, 20, -10);
}

void TestCalibrationSheet::correctedFromTheFolds()
{
    QFETCH(double, across);
    QFETCH(double, down);
    QFETCH(Offsets, expected);
    QCOMPARE(
        Calibration::corrected(offsets(120, 20, 20, 20), Calibration::FoldReadings {across, down}),
        expected);
}

QTEST_MAIN(TestCalibrationSheet)
#include "tst_calibrationsheet.moc"

// The calibration sheet read back from its PDF, and the offsets computed from where its crosses
// landed.
#include "PdfText.h"

#include "envelope/CalibrationSheet.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/QREPU/QREPU.h"

#include <QtTest>

Q_DECLARE_METATYPE(EnvelopeFormat)

namespace {

// The sheet for the offsets, as a PDF file in the folder.
QString writeSheet(const QTemporaryDir &folder, const EnvelopeFormat &format,
                   const AlignmentSettings &offsets)
{
    TQRFM form;
    PositionEnvelopeLabels(form, offsets);
    const QString path = folder.filePath(QStringLiteral("prova.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(CalibrationSheet::pdfDocument(format, CalibrationSheet::crossesOf(form.QREP())));
    return path;
}

constexpr double kRulerToleranceMm = 0.05;
// The sheet goes on the envelope's own paper, a whole number of points rounded down: up to one
// point (0.35 mm) short of the format's millimetres.
constexpr double kPageSizeToleranceMm = 0.36;

} // namespace

class TestCalibrationSheet : public QObject
{
    Q_OBJECT

private slots:
    void rulerNumbersEveryTenMillimetres_data();
    void rulerNumbersEveryTenMillimetres();
    void crossesAreLabelledWithTheirPlace();
    void turnedSheetIsPortrait_data();
    void turnedSheetIsPortrait();
    void correctedOffsets_data();
    void correctedOffsets();
};

void TestCalibrationSheet::rulerNumbersEveryTenMillimetres_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::newRow("A4") << EnvelopeFormat {};
    QTest::newRow("DL") << EnvelopeFormat {PaperFormat::DL};
    QTest::newRow("custom") << EnvelopeFormat {PaperFormat::Custom, 250, 125};
}

void TestCalibrationSheet::rulerNumbersEveryTenMillimetres()
{
    QFETCH(EnvelopeFormat, format);
    QTemporaryDir folder;
    const QString path = writeSheet(folder, format, AlignmentSettings::resetValues());
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    const QSizeF size = format.sizeMm();
    QVERIFY(qAbs(pages[0].width - size.width()) < kPageSizeToleranceMm);
    QVERIFY(qAbs(pages[0].height - size.height()) < kPageSizeToleranceMm);
    QMap<int, double> across; // number -> centre of its word, along the top ruler
    QMap<int, double> down; // along the left ruler
    for (const PdfText::Word &word : pages[0].words) {
        bool isNumber = false;
        const int number = word.text.toInt(&isNumber);
        if (!isNumber)
            continue;
        if (word.yMax < 10 && word.xMin > 8)
            across[number] = (word.xMin + word.xMax) / 2;
        else if (word.xMax < 12)
            down[number] = (word.yMin + word.yMax) / 2;
    }
    const int lastAcross = int(size.width() - 1) / 10 * 10;
    QCOMPARE(across.firstKey(), 10);
    QCOMPARE(across.lastKey(), lastAcross);
    QCOMPARE(across.size(), lastAcross / 10);
    for (auto it = across.cbegin(); it != across.cend(); ++it)
        QVERIFY2(qAbs(it.value() - it.key()) < kRulerToleranceMm,
                 qPrintable(QStringLiteral("%1 at %2 mm").arg(it.key()).arg(it.value())));
    const int lastDown = int(size.height() - 1) / 10 * 10;
    QCOMPARE(down.firstKey(), 10);
    QCOMPARE(down.lastKey(), lastDown);
    QCOMPARE(down.size(), lastDown / 10);
    // Down the left edge the numbers stand 10 mm apart, each across from its tick.
    for (auto it = std::next(down.cbegin()); it != down.cend(); ++it)
        QVERIFY(qAbs(it.value() - std::prev(it).value() - 10) < kRulerToleranceMm);
    QVERIFY(qAbs(down.first() - 10) < 0.5);
}

void TestCalibrationSheet::crossesAreLabelledWithTheirPlace()
{
    QTemporaryDir folder;
    const QString path = writeSheet(folder, {}, {{"120", "20", "20", "20"}});
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList words;
    for (const PdfText::Word &word : pages[0].words)
        words << word.text;
    const QString text = words.join(u' ');
    // The addressee's first line at 5 mm + (160 + 20) / 96 inch across, 5 mm + (100 + 120) / 96
    // inch down; the sender's at 5 mm + (24 + 20) / 96 and 5 mm + (3 + 20) / 96 inch.
    QVERIFY2(text.contains("Indirizzo: 52,6 mm da sinistra, 63,2 mm dall'alto"), qPrintable(text));
    QVERIFY2(text.contains("Mittente: 16,6 mm da sinistra, 11,1 mm dall'alto"), qPrintable(text));
    // The caption starts just right of its cross.
    const PdfText::Word *caption = PdfText::find(pages[0], QStringLiteral("Indirizzo:"));
    QVERIFY(caption);
    QVERIFY(qAbs(caption->xMin - (52.625 + 1)) < 0.5);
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
    QTemporaryDir folder;
    const QString path = writeSheet(folder, format, AlignmentSettings::resetValues());
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QSizeF size = format.sizeMm();
    QVERIFY(qAbs(pages[0].width - size.height()) < kPageSizeToleranceMm);
    QVERIFY(qAbs(pages[0].height - size.width()) < kPageSizeToleranceMm);
    // The top ruler's "10" lies along the sheet's left edge (turned left) or right edge.
    const PdfText::Word *ten = PdfText::find(pages[0], QStringLiteral("10"));
    QVERIFY(ten);
    const double fromEdge = format.turn == PageTurn::Left ? ten->xMin : size.height() - ten->xMax;
    QVERIFY2(fromEdge < 12, qPrintable(QString::number(fromEdge)));
}

void TestCalibrationSheet::correctedOffsets_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<double>("intended");
    QTest::addColumn<double>("measured");
    QTest::addColumn<int>("maximum"); // the box's range starts at 0
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("value");
    // One layout unit is 25.4 / 96 = 0.2646 mm.
    QTest::newRow("landed where intended") << 120 << 63.2 << 63.2 << 600 << 120 << 120;
    QTest::newRow("2 mm too low: up 8 units") << 120 << 63.2 << 65.2 << 600 << 112 << 112;
    QTest::newRow("2 mm too high: down 8 units") << 120 << 63.2 << 61.2 << 600 << 128 << 128;
    QTest::newRow("rounded to the nearest unit") << 20 << 16.6 << 16.0 << 600 << 22 << 22;
    QTest::newRow("not to the spinner's step of 5") << 20 << 16.6 << 15.8 << 600 << 23 << 23;
    QTest::newRow("a tenth of a millimetre is no unit") << 20 << 16.6 << 16.5 << 600 << 20 << 20;
    QTest::newRow("below the range") << 5 << 11.1 << 14.1 << 600 << -6 << 0;
    QTest::newRow("above the range") << 640 << 100.0 << 90.0 << 650 << 678 << 650;
    QTest::newRow("at the top of the range") << 600 << 50.0 << 50.0 << 600 << 600 << 600;
}

void TestCalibrationSheet::correctedOffsets()
{
    QFETCH(int, current);
    QFETCH(double, intended);
    QFETCH(double, measured);
    QFETCH(int, maximum);
    QFETCH(int, wanted);
    QFETCH(int, value);
    const Calibration::Correction correction
        = Calibration::corrected(current, intended, measured, 0, maximum);
    QCOMPARE(correction.wanted, wanted);
    QCOMPARE(correction.value, value);
    QCOMPARE(correction.inRange(), wanted == value);
    QVERIFY(qAbs(correction.leftOverMm - (wanted - value) * 25.4 / 96) < 1e-9);
}

QTEST_MAIN(TestCalibrationSheet)
#include "tst_calibrationsheet.moc"

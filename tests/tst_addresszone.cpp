// Envelopes as the post reads them: for a table of addresses on every envelope format, the lines
// the test queue printed, read back with their places from its PDF: closed up, the locality's
// line whole, the country last, capitals when asked, the block at 45 % of the width and half the
// height, above the bottom strip, and the sender 10 mm in from the corner.

#include "Addressees.h"
#include "LabelNames.h"
#include "PdfText.h"
#include "TestPrinter.h"

#include "envelope/AddressZone.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/PrintableArea.h"
#include "envelope/QREPU/QREPU.h"

#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

constexpr double kMmPerUnit = 25.4 / 96;
constexpr double kPitchMm = 20 * kMmPerUnit;

struct PrintedLine
{
    QString text;
    QPointF topLeft; // mm on the landscape page
    double right = 0;
    double bottom = 0;
};

// The page's words gathered into lines: those whose tops are within half a millimetre, left to
// right, one blank between words.
std::vector<PrintedLine> linesOf(const PdfText::Page &page)
{
    struct Placed
    {
        QString text;
        QPointF at;
        QSizeF size;
    };
    std::vector<Placed> words;
    const bool upright = page.rotation == 0 && page.width > page.height;
    for (const PdfText::Word &word : page.words) {
        const QSizeF size(word.xMax - word.xMin, word.yMax - word.yMin);
        words.push_back({word.text, TestPrinter::landscapeTopLeft(page, word),
                         upright ? size : size.transposed()});
    }
    std::sort(words.begin(), words.end(), [](const Placed &a, const Placed &b) {
        return qAbs(a.at.y() - b.at.y()) > 0.5 ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    std::vector<PrintedLine> lines;
    for (const Placed &word : words) {
        const double right = word.at.x() + word.size.width();
        if (!lines.empty() && qAbs(lines.back().topLeft.y() - word.at.y()) <= 0.5) {
            lines.back().text += u' ' + word.text;
            lines.back().right = right;
            continue;
        }
        lines.push_back({word.text, word.at, right, word.at.y() + word.size.height()});
    }
    return lines;
}

// The printed lines in the envelope's lower part: the addressee's (the sender's end 31 mm down).
std::vector<PrintedLine> addresseeOf(const std::vector<PrintedLine> &lines, double pageHeight)
{
    std::vector<PrintedLine> lower;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(lower),
                 [pageHeight](const PrintedLine &l) { return l.topLeft.y() > pageHeight * 0.4; });
    return lower;
}

QString describe(const std::vector<PrintedLine> &lines)
{
    QStringList out;
    for (const PrintedLine &line : lines)
        out << QStringLiteral("%1 @ %2,%3")
                   .arg(line.text)
                   .arg(line.topLeft.x(), 0, 'f', 2)
                   .arg(line.topLeft.y(), 0, 'f', 2);
    return out.join(QStringLiteral(" | "));
}

} // namespace

class TestAddressZone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printedAsThePostReadsIt_data();
    void printedAsThePostReadsIt();
    void offsetsMoveTheBlocks_data();
    void offsetsMoveTheBlocks();
    void tallBlockStaysAboveTheStrip();
    void blockPushedOffTheEnvelopeIsCut_data();
    void blockPushedOffTheEnvelopeIsCut();
    void bottomStripLinesAreFound_data();
    void bottomStripLinesAreFound();
    void a4SheetCapitalsOnlyChangeTheText();

private:
    // A queue whose driver has every envelope size: the test queue's puts the sizes it lacks on
    // its A4 sheet.
    std::unique_ptr<TestPrinter::NamedQueue> m_queue;
};

void TestAddressZone::initTestCase()
{
    if (qEnvironmentVariableIsEmpty(TestPrinter::kPrintDirVariable))
        return;
    m_queue = std::make_unique<TestPrinter::NamedQueue>(QStringLiteral("zone-envelopes"),
                                                        QFINDTESTDATA("envelope-printer.ppd"));
    QVERIFY2(m_queue->isReady(), "could not set up the envelope queue");
}

void TestAddressZone::printedAsThePostReadsIt_data()
{
    QTest::addColumn<AddressFields>("fields");
    QTest::addColumn<bool>("capitals");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<EnvelopeFormat>("format");
    const struct
    {
        const char *name;
        QStringList address;
        bool capitals;
        QStringList lines;
    } rows[] = {
        {"two name lines",
         {"Ditta Rossi", "Ufficio acquisti", "Via Roma 1", "20121", "Milano", "MI"},
         false,
         {"Ditta Rossi", "Ufficio acquisti", "Via Roma 1", "20121 Milano MI"}},
        {"courtesy line",
         {"Spett.le", "Ditta Verdi S.r.l.", "Piazza Duomo 4", "50122", "Firenze", "FI"},
         false,
         {"Spett.le", "Ditta Verdi S.r.l.", "Piazza Duomo 4", "50122 Firenze FI"}},
        {"empty second line closed up",
         {"Mario Rossi", "", "Via Po 12", "10123", "Torino", "TO"},
         false,
         {"Mario Rossi", "Via Po 12", "10123 Torino TO"}},
        {"c/o on the second line",
         {"Giulia Neri", "c/o Studio Gallo", "Via Etnea 200", "95131", "Catania", "CT"},
         false,
         {"Giulia Neri", "c/o Studio Gallo", "Via Etnea 200", "95131 Catania CT"}},
        {"abroad, the country last",
         {"Jean Dupont", "", "12 rue de Rivoli", "", "75001 Paris", "Francia"},
         false,
         {"Jean Dupont", "12 rue de Rivoli", "75001 Paris", "FRANCIA"}},
        {"a line of 45 characters",
         {"Associazione Culturale Amici della Montagna X", "", "Via Garibaldi 7", "38122", "Trento",
          "TN"},
         false,
         {"Associazione Culturale Amici della Montagna X", "Via Garibaldi 7", "38122 Trento TN"}},
        {"capitals",
         {"Giulia Neri", "c/o Studio Gallo", "Via Etnea 200", "95131", "Catania", "ct"},
         true,
         {"GIULIA NERI", "C/O STUDIO GALLO", "VIA ETNEA 200", "95131 CATANIA CT"}},
    };
    const EnvelopeFormat formats[] = {
        {PaperFormat::DL},
        {PaperFormat::C6},
        {PaperFormat::C65},
        {PaperFormat::C5},
        {PaperFormat::C4},
        {PaperFormat::IT},
        {PaperFormat::Custom, 200, 120},
    };
    for (const EnvelopeFormat &format : formats) {
        for (const auto &row : rows) {
            QTest::addRow("%s, %s", qPrintable(format.words()), row.name)
                << withEnvelopeSender(row.address) << row.capitals << row.lines << format;
        }
    }
}

void TestAddressZone::printedAsThePostReadsIt()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(AddressFields, fields);
    QFETCH(bool, capitals);
    QFETCH(QStringList, expected);
    QFETCH(EnvelopeFormat, format);
    format.capitals = capitals;
    TQRFM form;
    ComposeEnvelope(form, fields, AlignmentSettings::resetValues(), format);
    form.setFormat(format);
    form.setPrinter(m_queue->name());
    QFile::remove(m_queue->pdfPath());
    QCOMPARE(form.print(), PrintOutcome::Printed);
    QTRY_VERIFY_WITH_TIMEOUT(m_queue->printed(), 30000);
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(m_queue->pdfPath(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);

    const QSizeF size = format.sizeMm();
    const std::vector<PrintedLine> lines = linesOf(pages[0]);
    const std::vector<PrintedLine> addressee = addresseeOf(lines, size.height());
    QStringList texts;
    for (const PrintedLine &line : addressee)
        texts << line.text;
    QVERIFY2(texts == expected, qPrintable(describe(lines)));
    // At 45 % of the width, unless its widest line would then end closer than 10 mm to the right
    // edge: then that line ends there.
    double widest = 0;
    for (const PrintedLine &line : addressee)
        widest = std::max(widest, line.right - line.topLeft.x());
    const double left = std::min(0.45 * size.width(), size.width() - 10 - widest);
    for (std::size_t i = 0; i < addressee.size(); ++i) {
        const QPointF at = addressee[i].topLeft;
        const QPointF wanted(left, 0.5 * size.height() + double(i) * kPitchMm);
        QVERIFY2(qAbs(at.x() - wanted.x()) < PdfText::kToleranceMm
                     && qAbs(at.y() - wanted.y()) < PdfText::kToleranceMm,
                 qPrintable(QStringLiteral("line %1 at %2, %3 mm, not %4, %5: %6")
                                .arg(i)
                                .arg(at.x())
                                .arg(at.y())
                                .arg(wanted.x())
                                .arg(wanted.y())
                                .arg(describe(lines))));
    }
    QVERIFY2(addressee.back().bottom <= size.height() - 15, qPrintable(describe(lines)));
    // The sender's first line 10 mm in from the left and top edges; the archive's case kept.
    const PrintedLine &sender = lines.front();
    QCOMPARE(sender.text, QStringLiteral("Studio Bianchi"));
    QVERIFY2(qAbs(sender.topLeft.x() - 10) < PdfText::kToleranceMm
                 && qAbs(sender.topLeft.y() - 10) < PdfText::kToleranceMm,
             qPrintable(describe(lines)));
}

void TestAddressZone::offsetsMoveTheBlocks_data()
{
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<QPointF>("addressee"); // mm from the reset places
    QTest::addColumn<QPointF>("sender");
    QTest::newRow("reset values: in place")
        << QStringList {"15", "20", "20", "20"} << QPointF(0, 0) << QPointF(0, 0);
    QTest::newRow("down and right")
        << QStringList {"111", "68", "32", "44"} << QPointF(48 * kMmPerUnit, 96 * kMmPerUnit)
        << QPointF(24 * kMmPerUnit, 12 * kMmPerUnit);
    QTest::newRow("up and left") << QStringList {"0", "0", "0", "0"}
                                 << QPointF(-20 * kMmPerUnit, -15 * kMmPerUnit)
                                 << QPointF(-20 * kMmPerUnit, -20 * kMmPerUnit);
}

// The offsets keep their meaning on an envelope: layout units that move each block.
void TestAddressZone::offsetsMoveTheBlocks()
{
    QFETCH(QStringList, offsets);
    QFETCH(QPointF, addressee);
    QFETCH(QPointF, sender);
    const EnvelopeFormat dl {PaperFormat::DL};
    TQRFM form;
    ComposeEnvelope(form,
                    withEnvelopeSender({"Ditta Rossi", "", "Via Roma 1", "20121", "Milano", "MI"}),
                    {{offsets[0], offsets[1], offsets[2], offsets[3]}}, dl);
    const auto mmOf
        = [&form](Label label) { return AddressZone::lineBoxMm(form.label(label)).topLeft(); };
    const auto near = [](QPointF a, QPointF b) {
        return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6;
    };
    QVERIFY(near(mmOf(Label::QRINTEST1), QPointF(99, 55) + addressee));
    QVERIFY(near(mmOf(Label::QRVIADEST), QPointF(99, 55 + kPitchMm) + addressee));
    QVERIFY(near(mmOf(Label::QRCAPDEST), QPointF(99, 55 + 2 * kPitchMm) + addressee));
    QVERIFY(near(mmOf(Label::QRMITT1), QPointF(10, 10) + sender));
    // No second name line: its label prints nothing, at the block's corner.
    QCOMPARE(form.label(Label::QRINTEST2).text, QString());
    QVERIFY(near(mmOf(Label::QRINTEST2), mmOf(Label::QRINTEST1)));
}

void TestAddressZone::tallBlockStaysAboveTheStrip()
{
    // More lines than an address has: the block moves up until its last line ends 15 mm above
    // the bottom edge; a short block keeps its first line at half the height.
    const EnvelopeFormat c6 {PaperFormat::C6};
    QCOMPARE(AddressZone::addresseeCorner(c6, 4), QPointF(0.45 * 162, 57));
    const QPointF tall = AddressZone::addresseeCorner(c6, 12);
    QVERIFY(tall.y() < 57);
    EnvelopeLabel last {Label::QRINTEST1, TQRFM().label(Label::QRINTEST1).font, 0, 0,
                        QStringLiteral("Xg")};
    last.top = (tall.y() - 5) / kMmPerUnit + 11 * 20;
    QVERIFY(qAbs(AddressZone::lineBoxMm(last).bottom() - (114 - 15)) < 1e-6);
    QVERIFY(!AddressZone::reachesBottomStrip(last, c6));
    last.top += 0.1;
    QVERIFY(AddressZone::reachesBottomStrip(last, c6));
}

void TestAddressZone::blockPushedOffTheEnvelopeIsCut_data()
{
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<QStringList>("cut");
    QTest::newRow("reset values: nothing cut")
        << QStringList {"15", "20", "20", "20"} << QStringList {};
    QTest::newRow("the addressee 106 mm to the right")
        << QStringList {"15", "420", "20", "20"}
        << QStringList {"QRINTEST1", "QRVIADEST", "QRCAPDEST"};
    // 50 units up: the first line's top 3.2 mm above the edge, the second's 2.1 mm inside.
    QTest::newRow("the sender 13 mm up")
        << QStringList {"15", "20", "-30", "20"} << QStringList {"QRMITT1"};
}

// An offset that takes a block off the envelope leaves its lines outside the printable area,
// which the question before the print names.
void TestAddressZone::blockPushedOffTheEnvelopeIsCut()
{
    QFETCH(QStringList, offsets);
    QFETCH(QStringList, cut);
    const EnvelopeFormat dl {PaperFormat::DL};
    TQRFM form;
    ComposeEnvelope(form,
                    withEnvelopeSender({"Ditta Rossi", "", "Via Roma 1", "20121", "Milano", "MI"}),
                    {{offsets[0], offsets[1], offsets[2], offsets[3]}}, dl);
    QStringList names;
    for (const LabelCut &c :
         PrintableArea::labelsCut(form.QREP(), QRectF(QPointF(0, 0), dl.sizeMm())))
        names << nameOf(c.label);
    QCOMPARE(names, cut);
}

void TestAddressZone::bottomStripLinesAreFound_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<QList<bool>>("inStrip"); // for each of four lines
    QTest::newRow("DL, reset values")
        << EnvelopeFormat {PaperFormat::DL} << "15" << QList<bool> {false, false, false, false};
    // 110 mm high: the strip starts at 95 mm. A line's box is 4.7 mm high; the fourth starts
    // 55 + 15.9 mm down, the third 55 + 10.6 mm: 80 units (21.2 mm) more take the fourth into
    // the strip, 100 units (26.5 mm) the third too.
    QTest::newRow("DL, moved down 80 units")
        << EnvelopeFormat {PaperFormat::DL} << "95" << QList<bool> {false, false, false, true};
    QTest::newRow("DL, moved down 100 units")
        << EnvelopeFormat {PaperFormat::DL} << "115" << QList<bool> {false, false, true, true};
    QTest::newRow("A4: no strip") << EnvelopeFormat {} << "600"
                                  << QList<bool> {false, false, false, false};
}

void TestAddressZone::bottomStripLinesAreFound()
{
    QFETCH(EnvelopeFormat, format);
    QFETCH(QString, edit1);
    QFETCH(QList<bool>, inStrip);
    const AlignmentSettings offsets {
        {edit1, QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("20")}};
    for (qsizetype i = 0; i < inStrip.size(); ++i) {
        QCOMPARE(AddresseeLineInBottomStrip(format, offsets, 4, std::size_t(i)), inStrip[i]);
    }
    // What the check is told agrees with what is printed.
    TQRFM form;
    ComposeEnvelope(
        form, withEnvelopeSender({"Ditta Rossi", "Ufficio", "Via Roma 1", "20121", "Milano", "MI"}),
        offsets, format);
    QCOMPARE(AddressZone::reachesBottomStrip(form.label(Label::QRCAPDEST), format), inStrip.back());
}

void TestAddressZone::a4SheetCapitalsOnlyChangeTheText()
{
    const AddressFields fields
        = withEnvelopeSender({"Ditta Rossi", "c/o Studio", "Via Roma 1", "20121", "Milano", "mi"});
    TQRFM plain;
    ComposeEnvelope(plain, fields, AlignmentSettings::resetValues(), EnvelopeFormat {});
    EnvelopeFormat capitals;
    capitals.capitals = true;
    TQRFM upper;
    ComposeEnvelope(upper, fields, AlignmentSettings::resetValues(), capitals);
    QCOMPARE(upper.label(Label::QRINTEST2).text, QStringLiteral("C/O STUDIO"));
    QCOMPARE(upper.label(Label::QRCITTADEST).text, QStringLiteral("MILANO MI"));
    QCOMPARE(upper.label(Label::QRMITT1).text, plain.label(Label::QRMITT1).text);
    for (const Label label : EnvelopeLabels::all()) {
        QCOMPARE(upper.label(label).left, plain.label(label).left);
        QCOMPARE(upper.label(label).top, plain.label(label).top);
    }
}

QTEST_MAIN(TestAddressZone)
#include "tst_addresszone.moc"

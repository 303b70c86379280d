// What a printer has, read from real drivers on the test scheduler: the papers it lists, its
// custom sizes, its margins, its driver's turn and its trays, and what of it goes with a job.
#include "TestPrinter.h"

#include "envelope/CupsQueue.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/PrintableArea.h"
#include "envelope/QREPU/QREPU.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(EnvelopeFormat)
Q_DECLARE_METATYPE(LandscapeTurn)

namespace {

using TestPrinter::NamedQueue;

// The queues of the tests, beside the default one (the Generic PDF driver): CUPS's own sample
// PostScript driver (margins, trays, no custom sizes) and a PDF driver of our own that turns a
// landscape page clockwise, with a wide margin on one edge, custom sizes and trays; and its twin
// that turns anticlockwise.
constexpr const char *kPostScript = "plinaro-postscript";
constexpr const char *kClockwise = "plinaro-clockwise";
constexpr const char *kAnticlockwise = "plinaro-anticlockwise";

EnvelopeFormat custom(int width, int height)
{
    return {PaperFormat::Custom, width, height};
}

// The design's page with a sender and an addressee at their places on the A4 sheet.
EnvelopeLayout designPage()
{
    AddressFields fields;
    fields[Field::INTEST1] = QStringLiteral("Ditta Rossi");
    fields[Field::INTEST2] = QStringLiteral("Ufficio acquisti");
    fields[Field::MITT1] = QStringLiteral("Mario Bianchi");
    fields[Field::MITT2] = QStringLiteral("Via Verdi 1");
    TQRFM form;
    FillEnvelopeCaptions(form, fields);
    PositionEnvelopeLabels(form, AlignmentSettings {{"120", "20", "0", "0"}});
    return form.QREP();
}

const LabelCut *cutOf(const std::vector<LabelCut> &cuts, Label label)
{
    const auto found = std::find_if(cuts.begin(), cuts.end(),
                                    [label](const LabelCut &cut) { return cut.label == label; });
    return found == cuts.end() ? nullptr : &*found;
}

} // namespace

class TestPrinterMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readsThePpd_data();
    void readsThePpd();
    void formatsThePrinterTakes_data();
    void formatsThePrinterTakes();
    void driversTurnAndMargins_data();
    void driversTurnAndMargins();
    void traysInTheDriversWords_data();
    void traysInTheDriversWords();
    void trayGoesWithTheJob_data();
    void trayGoesWithTheJob();

private:
    QString queueName(const QString &printer) const;

    std::unique_ptr<NamedQueue> m_postScript;
    std::unique_ptr<NamedQueue> m_clockwise;
    std::unique_ptr<NamedQueue> m_anticlockwise;
    QTemporaryDir m_folder;
};

void TestPrinterMedia::initTestCase()
{
    REQUIRE_TEST_PRINTER();
    m_postScript = std::make_unique<NamedQueue>(kPostScript,
                                                QStringLiteral("drv:///sample.drv/generic.ppd"));
    const QString clockwisePpd = QFINDTESTDATA("turning-printer.ppd");
    m_clockwise = std::make_unique<NamedQueue>(kClockwise, clockwisePpd);
    const QString anticlockwisePpd = TestPrinter::anticlockwiseTwin(clockwisePpd, m_folder.path());
    QVERIFY(!anticlockwisePpd.isEmpty());
    m_anticlockwise = std::make_unique<NamedQueue>(kAnticlockwise, anticlockwisePpd);
    QVERIFY(m_postScript->isReady() && m_clockwise->isReady() && m_anticlockwise->isReady());
}

void TestPrinterMedia::cleanupTestCase()
{
    m_postScript.reset();
    m_clockwise.reset();
    m_anticlockwise.reset();
}

// "pdf" names the default queue of the test scheduler.
QString TestPrinterMedia::queueName(const QString &printer) const
{
    return printer == QStringLiteral("pdf") ? qEnvironmentVariable("PLINARO_TEST_PRINTER")
                                            : printer;
}

void TestPrinterMedia::readsThePpd_data()
{
    QTest::addColumn<QByteArray>("ppd");
    QTest::addColumn<LandscapeTurn>("turn");
    QTest::addColumn<QStringList>("slots"); // choice=words
    const QByteArray trays
        = "*OpenUI *InputSlot/Media Source: PickOne\n"
          "*DefaultInputSlot: Upper\n"
          "*InputSlot Upper/Cassette: \"<</ManualFeed false>>setpagedevice\"\n"
          "*InputSlot Manual/Manual Feed: \"<</ManualFeed true>>setpagedevice\"\n"
          "*CloseUI: *InputSlot\n";
    QTest::newRow("Plus90 turns anticlockwise") << QByteArray("*LandscapeOrientation: Plus90\n")
                                                << LandscapeTurn::Anticlockwise << QStringList();
    QTest::newRow("Minus90 turns clockwise") << QByteArray("*LandscapeOrientation: Minus90\n")
                                             << LandscapeTurn::Clockwise << QStringList();
    QTest::newRow("Any is taken as clockwise")
        << QByteArray("*LandscapeOrientation: Any\n") << LandscapeTurn::Clockwise << QStringList();
    QTest::newRow("no statement turns clockwise")
        << QByteArray("*PPD-Adobe: \"4.3\"\n") << LandscapeTurn::Clockwise << QStringList();
    QTest::newRow("trays in the driver's words")
        << trays << LandscapeTurn::Clockwise
        << QStringList {"Upper=Cassette", "Manual=Manual Feed"};
    QTest::newRow("the Italian words where the driver has them")
        << trays + "*it.InputSlot Manual/Alimentazione manuale: \"\"\n"
        << LandscapeTurn::Clockwise
        << QStringList {"Upper=Cassette", "Manual=Alimentazione manuale"};
    QTest::newRow("Latin-1 words, a choice without words, CR LF lines")
        << QByteArray("*InputSlot Tray2: \"\"\r\n*InputSlot Man/Alimentaci\xf3n: \"\"\r\n")
        << LandscapeTurn::Clockwise << QStringList {"Tray2=Tray2", "Man=Alimentación"};
}

void TestPrinterMedia::readsThePpd()
{
    QFETCH(QByteArray, ppd);
    const PpdText::Facts facts = PpdText::read(ppd);
    QTEST(facts.landscape, "turn");
    QStringList slotWords;
    for (const InputTray &slot : facts.inputSlots)
        slotWords << QString::fromLatin1(slot.slot) + u'=' + slot.words;
    QTEST(slotWords, "slots");
}

// Measured: a job for a paper the driver lacks comes out on its default sheet, the lines 55 mm
// from their places; a size within the driver's custom range comes out as it is.
void TestPrinterMedia::formatsThePrinterTakes_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<bool>("takes");
    const struct
    {
        const char *printer;
        const char *name;
        EnvelopeFormat format;
        bool takes;
    } rows[] = {
        {"pdf", "DL listed", {PaperFormat::DL}, true},
        {"pdf", "C6 listed", {PaperFormat::C6}, true},
        {"pdf", "C4 lacking", {PaperFormat::C4}, false},
        {"pdf", "C6/C5 lacking", {PaperFormat::C65}, false},
        {"pdf", "Italian 11 x 23 lacking", {PaperFormat::IT}, false},
        {"pdf", "custom, no custom sizes", custom(200, 100), false},
        {kPostScript, "A4 listed", {}, true},
        {kPostScript, "C5 listed", {PaperFormat::C5}, true},
        {kPostScript, "C6 lacking", {PaperFormat::C6}, false},
        {kClockwise, "DL listed", {PaperFormat::DL}, true},
        {kClockwise, "Italian 11 x 23 as a custom size", {PaperFormat::IT}, true},
        {kClockwise, "custom within the range", custom(200, 100), true},
        {kClockwise, "custom at the range's corner", custom(140, 100), true},
        {kClockwise, "custom too narrow", custom(90, 90), false},
        {kClockwise, "custom too wide", custom(330, 250), false},
        {kClockwise, "C4 beyond the range", {PaperFormat::C4}, false},
    };
    for (const auto &row : rows)
        QTest::addRow("%s: %s", row.printer, row.name) << row.printer << row.format << row.takes;
}

void TestPrinterMedia::formatsThePrinterTakes()
{
    QFETCH(QString, printer);
    QFETCH(EnvelopeFormat, format);
    const auto area = PrintableArea::ofPrinter(queueName(printer), format);
    QVERIFY(area);
    QTEST(area->takesFormat, "takes");
}

// The landscape A4 page's printable area, and the question's cuts, on a driver that turns each
// way: the portrait sheet's 12.7 mm edge is the page's top for the clockwise driver (the sender's
// first line lies in it), its bottom for the anticlockwise one.
void TestPrinterMedia::driversTurnAndMargins_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<LandscapeTurn>("turn");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<bool>("senderVanishes");
    const double wide = 36 / 72.0 * 25.4;
    const double narrow = 8.5 / 72.0 * 25.4;
    QTest::newRow("clockwise") << kClockwise << LandscapeTurn::Clockwise
                               << QRectF(QPointF(narrow, wide), QPointF(297 - narrow, 210 - narrow))
                               << true;
    QTest::newRow("anticlockwise")
        << kAnticlockwise << LandscapeTurn::Anticlockwise
        << QRectF(QPointF(narrow, narrow), QPointF(297 - narrow, 210 - wide)) << false;
}

void TestPrinterMedia::driversTurnAndMargins()
{
    QFETCH(QString, printer);
    QFETCH(QRectF, area);
    QFETCH(bool, senderVanishes);
    const CupsQueue queue(printer);
    QTEST(queue.capabilities().landscape, "turn");
    const auto got = PrintableArea::ofPrinter(printer, EnvelopeFormat {});
    QVERIFY(got);
    const QRectF &mm = got->mm;
    QVERIFY2(qAbs(mm.left() - area.left()) < 0.01 && qAbs(mm.top() - area.top()) < 0.01
                 && qAbs(mm.right() - area.right()) < 0.01
                 && qAbs(mm.bottom() - area.bottom()) < 0.01,
             qPrintable(QStringLiteral("%1, %2 to %3, %4")
                            .arg(mm.left())
                            .arg(mm.top())
                            .arg(mm.right())
                            .arg(mm.bottom())));
    const std::vector<LabelCut> cuts = PrintableArea::labelsCut(designPage(), mm);
    const LabelCut *sender = cutOf(cuts, Label::QRMITT1);
    QCOMPARE(sender != nullptr, senderVanishes);
    if (sender)
        QVERIFY(sender->whole);
    // The second line starts lower, within the area: cut in part or not at all.
    const LabelCut *second = cutOf(cuts, Label::QRMITT2);
    QVERIFY(!second || !second->whole);
}

void TestPrinterMedia::traysInTheDriversWords_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QStringList>("trays"); // source=slot=words
    QTest::newRow("PostScript sample")
        << kPostScript
        << QStringList {"top=Upper=Caricatore", "manual=Manual=Alimentazione manuale"};
    QTest::newRow("our PPD") << kClockwise
                             << QStringList {"tray-1=Tray1=Cassetto 1",
                                             "manual=Manual=Alimentazione manuale"};
    QTest::newRow("the PDF driver has none") << "pdf" << QStringList();
}

void TestPrinterMedia::traysInTheDriversWords()
{
    QFETCH(QString, printer);
    const CupsQueue queue(queueName(printer));
    QStringList trays;
    for (const InputTray &tray : queue.capabilities().trays)
        trays << QString::fromLatin1(tray.source + '=' + tray.slot) + u'=' + tray.words;
    QTEST(trays, "trays");
}

void TestPrinterMedia::trayGoesWithTheJob_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("tray");
    QTest::addColumn<QString>("source"); // in the job; empty: none
    QTest::addColumn<QString>("slot");
    QTest::newRow("manual feed, PostScript") << kPostScript << "manual"
                                             << "manual"
                                             << "Manual";
    QTest::newRow("tray 1, our PPD") << kClockwise << "tray-1"
                                     << "tray-1"
                                     << "Tray1";
    QTest::newRow("Automatico: the printer's own") << kClockwise << ""
                                                   << ""
                                                   << "";
    QTest::newRow("a tray this printer lacks") << "pdf"
                                               << "manual"
                                               << ""
                                               << "";
}

// The job as the scheduler holds it: its media and tray, read back with ipptool.
void TestPrinterMedia::trayGoesWithTheJob()
{
    QFETCH(QString, printer);
    QFETCH(QString, tray);
    const QString name = queueName(printer);
    EnvelopeFormat format {PaperFormat::DL};
    format.tray = tray;
    QCOMPARE(EnvelopePrinter::printOnPrinter(name, {designPage()}, format, nullptr),
             PrintOutcome::Printed);
    const QMap<QString, QString> job = TestPrinter::lastJobAttributes(name);
    QVERIFY2(!job.isEmpty(), "ipptool read no job: is cups-ipp-utils installed?");
    QCOMPARE(job.value(QStringLiteral("media")), QStringLiteral("iso_dl_110x220mm"));
    QTEST(job.value(QStringLiteral("media-source")), "source");
    QTEST(job.value(QStringLiteral("InputSlot")), "slot");
    QCOMPARE(job.value(QStringLiteral("job-name")), QStringLiteral("Busta"));
}

QTEST_MAIN(TestPrinterMedia)
#include "tst_printermedia.moc"

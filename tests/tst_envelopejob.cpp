#include "TestPrinter.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/PrintError.h"
#include "envelope/QREPU/QREPU.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <optional>
#include <stdexcept>

// Print jobs as the program sends them: many envelopes in one job, every paper and turn, read
// back from the PDF the test scheduler writes and from its page log.
class TestEnvelopeJob : public QObject
{
    Q_OBJECT

private slots:
    void manyEnvelopesInOneJob();
    void cancelOfManyEnvelopesSendsNothing_data();
    void cancelOfManyEnvelopesSendsNothing();
    void noEnvelopeIsNoJob();
    void a4TurnedByThePrinterAsksWhatItAlwaysAsked();
    void everyFormatAndTurn_data();
    void everyFormatAndTurn();
    void envelopePageIsItsMillimetres_data();
    void envelopePageIsItsMillimetres();
};

using namespace TestPrinter;

Q_DECLARE_METATYPE(EnvelopeFormat)

namespace {

const AlignmentSettings kPlainOffsets {{"120", "20", "0", "0"}};

// One envelope's page: the pair at its offsets, as the window lays it out.
EnvelopeLayout envelope(const QString &name, const QString &sender,
                        const AlignmentSettings &alignment = kPlainOffsets)
{
    AddressFields fields;
    fields[Field::INTEST1] = name;
    fields[Field::INTEST2] = QStringLiteral("Ufficio");
    fields[Field::CAPDEST] = QStringLiteral("20121");
    fields[Field::CITTADEST] = QStringLiteral("Milano");
    fields[Field::MITT1] = sender;
    TQRFM form;
    FillEnvelopeCaptions(form, fields);
    PositionEnvelopeLabels(form, alignment);
    return form.QREP();
}

PrintOutcome print(const std::vector<EnvelopeLayout> &pages, PrintProgress *progress,
                   const EnvelopeFormat &format = {})
{
    return EnvelopePrinter::printOnPrinter(QString(), pages, format, progress);
}

// Where a printed word is expected, in layout units from the band, and where it landed.
struct Expected
{
    QString word;
    QPoint at;
};

QString misplaced(const Expected &e, const QPointF &at)
{
    const double dx = at.x() - expectedMm(e.at.x());
    const double dy = at.y() - expectedMm(e.at.y());
    if (qAbs(dx) < PdfText::kToleranceMm && qAbs(dy) < PdfText::kToleranceMm)
        return QString();
    return QStringLiteral("%1 at %2, %3 mm, off by %4, %5")
        .arg(e.word)
        .arg(at.x())
        .arg(at.y())
        .arg(dx)
        .arg(dy);
}

QList<PdfText::Page> readPrinted(const QString &pdf)
{
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(pdf, &error);
    if (!error.isEmpty())
        qWarning() << error;
    return pages;
}

} // namespace

void TestEnvelopeJob::manyEnvelopesInOneJob()
{
    REQUIRE_TEST_PRINTER();
    QFile::remove(pdfPath());
    const std::vector<EnvelopeLayout> pages {
        envelope(QStringLiteral("Primo"), QStringLiteral("Anna")),
        envelope(QStringLiteral("Secondo"), QStringLiteral("Bruno"), {{"-50", "-20", "-3", "-10"}}),
        envelope(QStringLiteral("Terzo"), QStringLiteral("Carla"), {{"200", "100", "40", "60"}}),
    };
    RecordingProgress progress;

    QCOMPARE(print(pages, &progress), PrintOutcome::Printed);
    QCOMPARE(progress.pages, (QList<QPoint> {{1, 3}, {2, 3}, {3, 3}}));
    QCOMPARE(progress.begun, 1);
    QCOMPARE(progress.ended, 1);

    QTRY_VERIFY_WITH_TIMEOUT(printed(), 30000);
    const QList<PdfText::Page> printedPages = readPrinted(pdfPath());
    QCOMPARE(printedPages.size(), 3);
    // Each page carries its own pair at its own offsets: name (160 + Edit2, 100 + Edit1), sender
    // (24 + Edit4, 3 + Edit3).
    const QList<QList<Expected>> expected {
        {{"Primo", {180, 220}}, {"Anna", {24, 3}}},
        {{"Secondo", {140, 50}}, {"Bruno", {14, 0}}},
        {{"Terzo", {260, 300}}, {"Carla", {84, 43}}},
    };
    for (int i = 0; i < 3; ++i) {
        for (const Expected &e : expected[i]) {
            const PdfText::Word *word = PdfText::find(printedPages[i], e.word);
            QVERIFY2(word, qPrintable(e.word + QStringLiteral(" is not on its page")));
            const QString wrong = misplaced(e, landscapeTopLeft(printedPages[i], *word));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }
    const QStringList job = lastPageLogEntry(qEnvironmentVariable("PLINARO_TEST_PRINTER"));
    QVERIFY2(job.size() >= 11, qPrintable(job.join(u' ')));
    QCOMPARE(job[6], QStringLiteral("3")); // one job of three pages
    QCOMPARE(job[9], QStringLiteral("Busta"));
}

void TestEnvelopeJob::cancelOfManyEnvelopesSendsNothing_data()
{
    QTest::addColumn<int>("cancelFromLook");
    QTest::newRow("before the first page") << 1;
    QTest::newRow("between the second and the third page") << 3;
    QTest::newRow("once every page is drawn") << 4;
}

void TestEnvelopeJob::cancelOfManyEnvelopesSendsNothing()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(int, cancelFromLook);
    const QString jobsBefore = allJobs();
    RecordingProgress cancelling(cancelFromLook);

    QCOMPARE(
        print({envelope("Primo", "Anna"), envelope("Secondo", "Bruno"), envelope("Terzo", "Carla")},
              &cancelling),
        PrintOutcome::Cancelled);
    QCOMPARE(cancelling.looks, cancelFromLook);
    QCOMPARE(cancelling.ended, 1);
    QCOMPARE(allJobs(), jobsBefore);
}

void TestEnvelopeJob::noEnvelopeIsNoJob()
{
    RecordingProgress progress;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, print({}, &progress));
    QCOMPARE(progress.begun, 0);
}

// A file without a [BUSTA] section gives the A4 sheet turned by the printer: its job must stay
// the one every earlier version sent.
void TestEnvelopeJob::a4TurnedByThePrinterAsksWhatItAlwaysAsked()
{
    const std::vector<std::pair<QByteArray, QByteArray>> always {
        {"media", "A4"},          {"landscape", "true"},     {"copies", "1"},
        {"fit-to-page", "false"}, {"print-scaling", "none"}, {"number-up", "1"},
        {"mirror", "false"},      {"page-set", "all"},       {"page-ranges", "1"},
    };
    QVERIFY(EnvelopePrinter::jobOptions(EnvelopeFormat {}, 1) == always);
}

void TestEnvelopeJob::everyFormatAndTurn_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QString>("media"); // as the scheduler's page log records the job's media
    const struct
    {
        const char *name;
        PaperFormat paper;
        int widthMm;
        int heightMm;
        const char *media;
    } papers[] = {
        {"A4", PaperFormat::A4, 0, 0, "A4"},
        {"DL", PaperFormat::DL, 0, 0, "iso_dl_110x220mm"},
        {"C6", PaperFormat::C6, 0, 0, "iso_c6_114x162mm"},
        {"C6/C5", PaperFormat::C65, 0, 0, "iso_c6c5_114x229mm"},
        {"C5", PaperFormat::C5, 0, 0, "iso_c5_162x229mm"},
        {"C4", PaperFormat::C4, 0, 0, "iso_c4_229x324mm"},
        {"Italian 11 x 23", PaperFormat::IT, 0, 0, "om_italian_110x230mm"},
        {"200 x 100", PaperFormat::Custom, 200, 100, "custom_100x200mm_100x200mm"},
        // Entered high before wide: the page is landscape all the same.
        {"95 x 180", PaperFormat::Custom, 95, 180, "custom_95x180mm_95x180mm"},
    };
    const struct
    {
        const char *name;
        PageTurn turn;
    } turns[] = {{"turned by the printer", PageTurn::Printer},
                 {"turned left", PageTurn::Left},
                 {"turned right", PageTurn::Right}};
    for (const auto &paper : papers) {
        for (const auto &turn : turns) {
            const EnvelopeFormat format {paper.paper, paper.widthMm, paper.heightMm, turn.turn};
            QTest::addRow("%s, %s", paper.name, turn.name) << format << paper.media;
        }
    }
}

// On a queue whose driver knows every envelope size and sizes of its own: the page is the paper
// the format names, landscape or turned onto the upright sheet, and every label lands where the
// layout puts it, measured from the landscape page's top-left corner.
void TestEnvelopeJob::everyFormatAndTurn()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(EnvelopeFormat, format);
    QFETCH(QString, media);
    const QString pdf = QDir(qEnvironmentVariable(kPrintDirVariable)).filePath("envelopes.pdf");
    // A queue set to landscape must not turn a page the program turned already.
    SideQueue queue(QStringLiteral("plinaro-envelopes"), QUrl::fromLocalFile(pdf).toString(),
                    {QStringLiteral("-o"), QStringLiteral("orientation-requested-default=4")},
                    QFINDTESTDATA("envelope-printer.ppd"));
    QVERIFY2(queue.isReady(), "could not set up the envelope queue");
    QFile::remove(pdf);

    QCOMPARE(print({envelope("Ditta", "Mittente")}, nullptr, format), PrintOutcome::Printed);

    QTRY_VERIFY_WITH_TIMEOUT(lpstat({QStringLiteral("-o")}).isEmpty() && QFileInfo(pdf).size() > 0,
                             30000);
    const QList<PdfText::Page> pages = readPrinted(pdf);
    QCOMPARE(pages.size(), 1);
    const PdfText::Page &page = pages[0];
    const QSizeF paper = format.sizeMm();
    const bool upright = format.turn != PageTurn::Printer;
    const QSizeF shown = upright ? paper.transposed() : paper;
    QVERIFY2(qAbs(page.width - shown.width()) < 0.5 && qAbs(page.height - shown.height()) < 0.5,
             qPrintable(QStringLiteral("the page came out %1 x %2 mm, rotation %3")
                            .arg(page.width)
                            .arg(page.height)
                            .arg(page.rotation)));
    QCOMPARE(page.rotation, upright ? 0 : 270);
    for (const Expected &e : {Expected {"Ditta", {180, 220}}, Expected {"20121", {30, 280}},
                              Expected {"Mittente", {24, 3}}}) {
        const PdfText::Word *word = PdfText::find(page, e.word);
        QVERIFY2(word, qPrintable(e.word));
        const QPointF at = upright ? turnedBackTopLeft(page, *word, format.turn == PageTurn::Left)
                                   : landscapeTopLeft(page, *word);
        const QString wrong = misplaced(e, at);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    const QStringList job = lastPageLogEntry(queue.name());
    QVERIFY2(job.size() >= 11, qPrintable(job.join(u' ')));
    QCOMPARE(job[10], media);
}

void TestEnvelopeJob::envelopePageIsItsMillimetres_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    for (const PaperFormatRow &row : kPaperFormats) {
        if (row.paper == PaperFormat::A4 || row.paper == PaperFormat::Custom)
            continue; // whole points: the A4 sheet as ever, a size of one's own as CUPS makes it
        for (const PageTurn turn : {PageTurn::Printer, PageTurn::Left, PageTurn::Right})
            QTest::addRow("%s, turn %d", row.key, int(turn))
                << EnvelopeFormat {row.paper, 0, 0, turn};
    }
}

// The page as the program makes it, before any driver: a named envelope exactly its paper (DL
// 311.81 x 623.62 pt, not whole points), its text measured from the top-left corner.
void TestEnvelopeJob::envelopePageIsItsMillimetres()
{
    QFETCH(EnvelopeFormat, format);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(EnvelopePrinter::pdfDocument({envelope("Ditta", "Mittente")}, format));
    file.close();
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(path, &error);
    QVERIFY2(pages.size() == 1, qPrintable(error));
    const bool upright = format.turn != PageTurn::Printer;
    const QSizeF shown = upright ? format.sizeMm().transposed() : format.sizeMm();
    QVERIFY2(qAbs(pages[0].width - shown.width()) < 0.001
                 && qAbs(pages[0].height - shown.height()) < 0.001,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(pages[0].width).arg(pages[0].height)));
    for (const Expected &e : {Expected {"Ditta", {180, 220}}, Expected {"Mittente", {24, 3}}}) {
        const PdfText::Word *word = PdfText::find(pages[0], e.word);
        QVERIFY2(word, qPrintable(e.word));
        const QPointF at = upright
            ? turnedBackTopLeft(pages[0], *word, format.turn == PageTurn::Left)
            : QPointF(word->xMin, word->yMin);
        const QString wrong = misplaced(e, at);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

QTEST_MAIN(TestEnvelopeJob)
#include "tst_envelopejob.moc"

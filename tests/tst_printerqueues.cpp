// A printer chosen by name on the print service: the list of printers, the job going to the one
// chosen and no other, and a printer that is no longer there.
#include "TestPrinter.h"
#include "envelope/CupsQueue.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/PrintError.h"
#include "envelope/PrintableArea.h"
#include "envelope/QREPU/QREPU.h"

#include <QtTest>

#include <algorithm>

using namespace TestPrinter;

namespace {

EnvelopeLayout envelope(const QString &name)
{
    AddressFields fields;
    fields[Field::INTEST1] = name;
    fields[Field::CITTADEST] = QStringLiteral("Milano");
    TQRFM form;
    FillEnvelopeCaptions(form, fields);
    PositionEnvelopeLabels(form, AlignmentSettings {{"120", "20", "0", "0"}});
    return form.QREP();
}

// The words of the first page of a printed PDF, or none when it is not there.
QStringList wordsOf(const QString &pdf)
{
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(pdf, &error);
    QStringList words;
    if (pages.isEmpty())
        return words;
    for (const PdfText::Word &word : pages.front().words)
        words << word.text;
    return words;
}

} // namespace

class TestPrinterQueues : public QObject
{
    Q_OBJECT

private slots:
    void listsEveryPrinterByNameAndTheDefault();
    void jobGoesToTheChosenPrinter_data();
    void jobGoesToTheChosenPrinter();
    void printerGoneIsSaid();
    void areaOfTheChosenPrinter();
};

void TestPrinterQueues::listsEveryPrinterByNameAndTheDefault()
{
    REQUIRE_TEST_PRINTER();
    NamedQueue office(QStringLiteral("Ufficio"));
    NamedQueue annex(QStringLiteral("annesso-2"));
    NamedQueue annexTen(QStringLiteral("annesso-10"));
    QVERIFY(office.isReady() && annex.isReady() && annexTen.isReady());
    const CupsQueue::Printers printers = CupsQueue::printers();
    QCOMPARE(printers.defaultName, qEnvironmentVariable("PLINARO_TEST_PRINTER"));
    for (const QString &name :
         {office.name(), annex.name(), qEnvironmentVariable("PLINARO_TEST_PRINTER")})
        QVERIFY2(std::count(printers.names.begin(), printers.names.end(), name) == 1,
                 qPrintable(name));
    // By name as a person reads a list, without regard to case.
    const auto position = [&printers](const QString &name) {
        return std::find(printers.names.begin(), printers.names.end(), name);
    };
    // By name as a person reads a list: without regard to case, numbers by their value.
    QVERIFY(position(annex.name()) < position(annexTen.name()));
    QVERIFY(position(annexTen.name()) < position(office.name()));
}

void TestPrinterQueues::jobGoesToTheChosenPrinter_data()
{
    QTest::addColumn<bool>("toOffice"); // the named printer, else the system's default
    QTest::newRow("by name") << true;
    QTest::newRow("the system's default: no name") << false;
}

void TestPrinterQueues::jobGoesToTheChosenPrinter()
{
    REQUIRE_TEST_PRINTER();
    QFETCH(bool, toOffice);
    NamedQueue office(QStringLiteral("Ufficio"));
    QVERIFY(office.isReady());
    QFile::remove(pdfPath());
    const QString name = toOffice ? QStringLiteral("Ufficio") : QString();
    QCOMPARE(EnvelopePrinter::printOnPrinter(name, {envelope(QStringLiteral("Rossi"))},
                                             EnvelopeFormat {}, nullptr),
             PrintOutcome::Printed);
    const QString landed = toOffice ? office.pdfPath() : pdfPath();
    const QString other = toOffice ? pdfPath() : office.pdfPath();
    QTRY_VERIFY_WITH_TIMEOUT(
        lpstat({QStringLiteral("-o")}).isEmpty() && QFileInfo(landed).size() > 0, 30000);
    QVERIFY(wordsOf(landed).contains(QStringLiteral("Rossi")));
    QVERIFY2(!QFileInfo::exists(other), qPrintable(other));
}

void TestPrinterQueues::printerGoneIsSaid()
{
    REQUIRE_TEST_PRINTER();
    NamedQueue office(QStringLiteral("Ufficio"));
    QVERIFY(office.isReady());
    office.remove();
    const QString jobsBefore = allJobs();
    try {
        EnvelopePrinter::printOnPrinter(QStringLiteral("Ufficio"),
                                        {envelope(QStringLiteral("Rossi"))}, EnvelopeFormat {},
                                        nullptr);
        QFAIL("printed on a printer that is not there");
    } catch (const PrintError &error) {
        QCOMPARE(error.kind(), PrintError::Kind::PrinterGone);
        QCOMPARE(error.printer(), QStringLiteral("Ufficio"));
    }
    QCOMPARE(allJobs(), jobsBefore);
}

// The margins come from the chosen printer's driver: the sample driver's letter-size sheet keeps
// a border the PDF queue has not.
void TestPrinterQueues::areaOfTheChosenPrinter()
{
    REQUIRE_TEST_PRINTER();
    NamedQueue office(QStringLiteral("Ufficio"), QStringLiteral("drv:///sample.drv/generic.ppd"));
    QVERIFY(office.isReady());
    const auto area = PrintableArea::ofPrinter(office.name(), EnvelopeFormat {});
    QVERIFY(area);
    QCOMPARE(area->printer, office.name());
    const auto defaultArea = PrintableArea::ofPrinter(QString(), EnvelopeFormat {});
    QVERIFY(defaultArea);
    QCOMPARE(defaultArea->printer, qEnvironmentVariable("PLINARO_TEST_PRINTER"));
    QVERIFY2(area->mm != defaultArea->mm, "the same area as the default printer's");
    QVERIFY(!PrintableArea::ofPrinter(QStringLiteral("Sparita"), EnvelopeFormat {}));
}

QTEST_MAIN(TestPrinterQueues)
#include "tst_printerqueues.moc"

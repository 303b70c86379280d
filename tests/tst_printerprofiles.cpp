// A profile per printer in Allinea.ini: [ALLINEA] and [BUSTA] for the printer in use, a pair of
// sections of its own for every other printer chosen, every key carried, any name of a printer.
#include "FileBytes.h"
#include "alignment/AlignmentStore.h"

#include "common/EnvelopeFormat.h"

#include <QtTest>

Q_DECLARE_METATYPE(EnvelopeFormat)

namespace {

const AlignmentSettings kHome {{"120", "20", "0", "5"}};
const AlignmentSettings kOffice {{"98", "31", "4", "-7"}};

const QByteArray kOldFile = "[ALLINEA]\r\nEDIT1=120\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5\r\n"
                            "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=SINISTRA\r\n";

} // namespace

class TestPrinterProfiles : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void fileFromBeforeStaysByteForByte_data();
    void fileFromBeforeStaysByteForByte();
    void eachPrinterKeepsItsOwnValues();
    void firstChoiceStartsFromTheValuesInUse();
    void everyKeyFollowsTheProfile();
    void anyPrinterNameMakesASection_data();
    void anyPrinterNameMakesASection();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    AlignmentStore store() const { return AlignmentStore(m_dir->path()); }
    QString iniPath() const { return store().location().savePath(); }
};

void TestPrinterProfiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPrinterProfiles::fileFromBeforeStaysByteForByte_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("offsets alone") << QByteArray("[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=20\r\n"
                                                 "EDIT4=20\r\n");
    QTest::newRow("offsets and envelope") << kOldFile;
    QTest::newRow("a custom envelope")
        << QByteArray("[ALLINEA]\r\nEDIT1=1\r\nEDIT2=2\r\nEDIT3=3\r\nEDIT4=4\r\n[BUSTA]\r\n"
                      "FORMATO=ALTRO\r\nLARGHEZZA=240\r\nALTEZZA=120\r\nROTAZIONE=DESTRA\r\n");
}

// Read, saved again unchanged and with the system's default printer chosen (as it always was):
// the same bytes, so the file's other readers read what they always read.
void TestPrinterProfiles::fileFromBeforeStaysByteForByte()
{
    QFETCH(QByteArray, before);
    QVERIFY(writeFileBytes(iniPath(), before));
    const AlignmentStore settings = store();
    QCOMPARE(settings.printer(), QString());
    settings.usePrinter(QString());
    settings.save(settings.load());
    if (before.contains("[BUSTA]")) // BUSTA's OK writes the section out, as it always did
        settings.saveFormat(settings.loadFormat());
    QCOMPARE(fileBytes(iniPath()), before);
}

void TestPrinterProfiles::eachPrinterKeepsItsOwnValues()
{
    QVERIFY(writeFileBytes(iniPath(), kOldFile));
    const AlignmentStore settings = store();
    const EnvelopeFormat homeFormat {PaperFormat::DL, 0, 0, PageTurn::Left};
    const EnvelopeFormat officeFormat {PaperFormat::C5, 0, 0, PageTurn::Printer};

    settings.usePrinter(QStringLiteral("Ufficio"));
    settings.save(kOffice);
    settings.saveFormat(officeFormat);
    QCOMPARE(settings.printer(), QStringLiteral("Ufficio"));
    // The design's reading of the file: [ALLINEA] and [BUSTA] hold what prints now.
    QCOMPARE(fileBytes(iniPath()),
             QByteArray("[ALLINEA]\r\nEDIT1=98\r\nEDIT2=31\r\nEDIT3=4\r\nEDIT4=-7\r\n"
                        "[BUSTA]\r\nFORMATO=C5\r\nROTAZIONE=STAMPANTE\r\n"
                        "[ALLINEA *]\r\nEDIT1=120\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5\r\n"
                        "[BUSTA *]\r\nFORMATO=DL\r\nROTAZIONE=SINISTRA\r\n"
                        "[STAMPANTI]\r\nSCELTA=Ufficio\r\n"));
    QCOMPARE(settings.load(QString()), kHome);
    QCOMPARE(settings.loadFormat(QString()), homeFormat);

    settings.usePrinter(QString());
    QCOMPARE(settings.printer(), QString());
    QCOMPARE(settings.load(), kHome);
    QCOMPARE(settings.loadFormat(), homeFormat);
    QCOMPARE(settings.load(QStringLiteral("Ufficio")), kOffice);
    QCOMPARE(settings.loadFormat(QStringLiteral("UFFICIO")),
             officeFormat); // names as CUPS: any case
    // Back on the default printer, the file reads as one from before with the other profile.
    QCOMPARE(fileBytes(iniPath()),
             kOldFile
                 + "[ALLINEA Ufficio]\r\nEDIT1=98\r\nEDIT2=31\r\nEDIT3=4\r\nEDIT4=-7\r\n"
                   "[BUSTA Ufficio]\r\nFORMATO=C5\r\nROTAZIONE=STAMPANTE\r\n");

    settings.usePrinter(QStringLiteral("Ufficio"));
    QCOMPARE(settings.load(), kOffice);
    QCOMPARE(settings.loadFormat(), officeFormat);
}

void TestPrinterProfiles::firstChoiceStartsFromTheValuesInUse()
{
    QVERIFY(writeFileBytes(iniPath(), kOldFile));
    const AlignmentStore settings = store();
    QCOMPARE(settings.load(QStringLiteral("Ufficio")), kHome);
    settings.usePrinter(QStringLiteral("Ufficio"));
    QCOMPARE(settings.load(), kHome);
    QCOMPARE(settings.loadFormat(), (EnvelopeFormat {PaperFormat::DL, 0, 0, PageTurn::Left}));
    // A third printer starts from the second's values, now in use.
    settings.save(kOffice);
    QCOMPARE(settings.load(QStringLiteral("Magazzino")), kOffice);
    QCOMPARE(settings.load(QString()), kHome);

    // A file with nothing in it yet: nothing to carry, the program's defaults for both.
    QVERIFY(QFile::remove(iniPath()));
    settings.usePrinter(QStringLiteral("Ufficio"));
    QCOMPARE(settings.load(), store().load(QStringLiteral("Altra")));
    QCOMPARE(fileBytes(iniPath()), QByteArray("[STAMPANTI]\r\nSCELTA=Ufficio\r\n"));
}

// Keys the program does not know (a later version's) go with
// their printer's profile and come back with it.
void TestPrinterProfiles::everyKeyFollowsTheProfile()
{
    QVERIFY(
        writeFileBytes(iniPath(), kOldFile + "FRONTERETRO=SI\r\nCOLORE=1\r\n[ALTRO]\r\nX=y\r\n"));
    const AlignmentStore settings = store();
    settings.usePrinter(QStringLiteral("Ufficio"));
    settings.saveFormat(EnvelopeFormat {PaperFormat::C4});
    QCOMPARE(
        fileBytes(iniPath()),
        QByteArray("[ALLINEA]\r\nEDIT1=120\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5\r\n"
                   "[BUSTA]\r\nFORMATO=C4\r\nROTAZIONE=STAMPANTE\r\nFRONTERETRO=SI\r\nCOLORE=1\r\n"
                   "[ALTRO]\r\nX=y\r\n"
                   "[ALLINEA *]\r\nEDIT1=120\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5\r\n"
                   "[BUSTA *]\r\nFORMATO=DL\r\nROTAZIONE=SINISTRA\r\nFRONTERETRO=SI\r\nCOLORE=1\r\n"
                   "[STAMPANTI]\r\nSCELTA=Ufficio\r\n"));
    settings.usePrinter(QString());
    const QByteArray back = fileBytes(iniPath());
    QVERIFY2(back.startsWith(kOldFile + "FRONTERETRO=SI\r\nCOLORE=1\r\n[ALTRO]\r\n"),
             back.constData());
    QVERIFY2(back.contains(
                 "[BUSTA "
                 "Ufficio]\r\nFORMATO=C4\r\nROTAZIONE=STAMPANTE\r\nFRONTERETRO=SI\r\nCOLORE=1\r\n"),
             back.constData());
}

void TestPrinterProfiles::anyPrinterNameMakesASection_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("section"); // of its offsets
    QTest::newRow("plain") << "Ufficio"
                           << "ALLINEA Ufficio";
    QTest::newRow("digits and signs") << "HP_LaserJet-4.2~a"
                                      << "ALLINEA HP_LaserJet-4.2~a";
    // "]" would end the section's name, blanks at the ends would be trimmed away.
    QTest::newRow("brackets") << "Ufficio]2["
                              << "ALLINEA Ufficio%5D2%5B";
    QTest::newRow("blanks") << " Sala riunioni "
                            << "ALLINEA %20Sala%20riunioni%20";
    QTest::newRow("an accent") << QString::fromUtf8("Segreteria-è") << "ALLINEA Segreteria-%C3%A8";
    // The file holds Windows-1252 only.
    QTest::newRow("letters the file cannot hold")
        << QString::fromUtf8("打印机") << "ALLINEA %E6%89%93%E5%8D%B0%E6%9C%BA";
    QTest::newRow("a star is not the default printer") << "*"
                                                       << "ALLINEA %2A";
    QTest::newRow("a percent sign") << "100%"
                                    << "ALLINEA 100%25";
}

void TestPrinterProfiles::anyPrinterNameMakesASection()
{
    QFETCH(QString, printer);
    QFETCH(QString, section);
    QVERIFY(writeFileBytes(iniPath(), kOldFile));
    const AlignmentStore settings = store();
    settings.usePrinter(printer);
    QCOMPARE(settings.printer(), printer);
    settings.save(kOffice);
    settings.usePrinter(QStringLiteral("Ufficio 3"));
    settings.usePrinter(QString());
    QCOMPARE(settings.load(), kHome);
    QCOMPARE(settings.load(printer), kOffice);
    QVERIFY2(fileBytes(iniPath()).contains('[' + section.toLatin1() + "]\r\nEDIT1=98\r\n"),
             fileBytes(iniPath()).constData());
}

QTEST_MAIN(TestPrinterProfiles)
#include "tst_printerprofiles.moc"

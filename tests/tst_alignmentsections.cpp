// Allinea.ini's two sections: the offsets in [ALLINEA] and the envelope's format in [BUSTA], each
// save rewriting its own and keeping the other's.
#include "FileBytes.h"
#include "alignment/AlignmentStore.h"

#include "common/EnvelopeFormat.h"

#include <QtTest>

Q_DECLARE_METATYPE(EnvelopeFormat)

namespace {

const QByteArray kOffsets = "[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=5\r\n";
const QByteArray kResetOffsets = "[ALLINEA]\r\nEDIT1=15\r\nEDIT2=20\r\nEDIT3=20\r\nEDIT4=20\r\n";

EnvelopeFormat custom(int width, int height, PageTurn turn = PageTurn::Printer)
{
    return {PaperFormat::Custom, width, height, turn};
}

} // namespace

class TestAlignmentSections : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loadsTheFormat_data();
    void loadsTheFormat();
    void offsetsSaveKeepsTheFormat_data();
    void offsetsSaveKeepsTheFormat();
    void formatSaveKeepsTheOffsets_data();
    void formatSaveKeepsTheOffsets();
    void everyFormatReadsBackAsSaved_data();
    void everyFormatReadsBackAsSaved();
    void failedFormatSaveLeavesTheFolder();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->path(); }
    QString iniPath() const { return AlignmentStore(folder()).location().savePath(); }
};

void TestAlignmentSections::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestAlignmentSections::loadsTheFormat_data()
{
    QTest::addColumn<QByteArray>("contents"); // a null array: no file at all
    QTest::addColumn<EnvelopeFormat>("expected");
    const EnvelopeFormat a4;
    QTest::newRow("no file") << QByteArray() << a4;
    QTest::newRow("offsets only") << kOffsets << a4;
    QTest::newRow("empty section") << kOffsets + "[BUSTA]\r\n" << a4;
    QTest::newRow("A4") << QByteArray("[BUSTA]\r\nFORMATO=A4\r\n") << a4;
    QTest::newRow("DL") << kOffsets + "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=STAMPANTE\r\n"
                        << EnvelopeFormat {PaperFormat::DL};
    QTest::newRow("C6 turned left") << QByteArray("[BUSTA]\r\nFORMATO=C6\r\nROTAZIONE=SINISTRA\r\n")
                                    << EnvelopeFormat {PaperFormat::C6, 0, 0, PageTurn::Left};
    QTest::newRow("C6/C5") << QByteArray("[BUSTA]\r\nFORMATO=C65\r\n")
                           << EnvelopeFormat {PaperFormat::C65};
    QTest::newRow("C5 turned right") << QByteArray("[BUSTA]\r\nFORMATO=C5\r\nROTAZIONE=DESTRA\r\n")
                                     << EnvelopeFormat {PaperFormat::C5, 0, 0, PageTurn::Right};
    QTest::newRow("C4 before the offsets")
        << "[BUSTA]\r\nFORMATO=C4\r\n" + kOffsets << EnvelopeFormat {PaperFormat::C4};
    QTest::newRow("ALTRO") << QByteArray(
        "[BUSTA]\r\nFORMATO=ALTRO\r\nLARGHEZZA=240\r\nALTEZZA=120\r\n")
                           << custom(240, 120);
    QTest::newRow("as a profile reader reads it")
        << QByteArray("[ busta ]\n formato = \"altro\" \nlarghezza=240\naltezza= 120 \n"
                      "rotazione='destra'\n")
        << custom(240, 120, PageTurn::Right);
    QTest::newRow("ALTRO too wide")
        << QByteArray("[BUSTA]\r\nFORMATO=ALTRO\r\nLARGHEZZA=331\r\nALTEZZA=120\r\n") << a4;
    QTest::newRow("ALTRO too low")
        << QByteArray("[BUSTA]\r\nFORMATO=ALTRO\r\nLARGHEZZA=240\r\nALTEZZA=89\r\n") << a4;
    QTest::newRow("ALTRO with millimetres in words")
        << QByteArray("[BUSTA]\r\nFORMATO=ALTRO\r\nLARGHEZZA=240 mm\r\nALTEZZA=120\r\n") << a4;
    QTest::newRow("ALTRO with a decimal comma")
        << QByteArray("[BUSTA]\r\nFORMATO=ALTRO\r\nLARGHEZZA=240\r\nALTEZZA=120,5\r\n") << a4;
    QTest::newRow("ALTRO without its height")
        << QByteArray("[BUSTA]\r\nFORMATO=ALTRO\r\nLARGHEZZA=240\r\n") << a4;
    QTest::newRow("unknown format") << QByteArray("[BUSTA]\r\nFORMATO=LETTERA\r\n") << a4;
    QTest::newRow("unknown turn") << QByteArray("[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=GIU\r\n")
                                  << EnvelopeFormat {PaperFormat::DL};
    QTest::newRow("keys in another section")
        << QByteArray("[BUSTE]\r\nFORMATO=DL\r\n[ALLINEA]\r\nFORMATO=C4\r\n") << a4;
}

void TestAlignmentSections::loadsTheFormat()
{
    QFETCH(QByteArray, contents);
    if (!contents.isNull())
        QVERIFY(writeFileBytes(iniPath(), contents));
    QTEST(AlignmentStore(folder()).loadFormat(), "expected");
}

void TestAlignmentSections::offsetsSaveKeepsTheFormat_data()
{
    QTest::addColumn<QByteArray>("before"); // a null array: no file at all
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no file: the offsets alone") << QByteArray() << kResetOffsets;
    QTest::newRow("offsets only: written as always") << kOffsets << kResetOffsets;
    QTest::newRow("the format kept after the offsets")
        << kOffsets + "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=SINISTRA\r\n"
        << kResetOffsets + "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=SINISTRA\r\n";
    QTest::newRow("a format before the offsets comes after them")
        << "[BUSTA]\r\nFORMATO=C5\r\n" + kOffsets << kResetOffsets + "[BUSTA]\r\nFORMATO=C5\r\n";
    QTest::newRow("kept as read: names, blanks and quotes as the file is written")
        << QByteArray("[busta]\r\n formato = \"altro\"\r\nAltezza=120\r\nlarghezza=240\r\n")
        << kResetOffsets + "[BUSTA]\r\nFORMATO=altro\r\nLARGHEZZA=240\r\nALTEZZA=120\r\n";
    // A value this program cannot use may be another's: it is not the offsets' save to drop it.
    QTest::newRow("unknown values kept")
        << QByteArray("[BUSTA]\r\nFORMATO=B5\r\nROTAZIONE=GIU\r\n")
        << kResetOffsets + "[BUSTA]\r\nFORMATO=B5\r\nROTAZIONE=GIU\r\n";
    QTest::newRow("other keys and sections kept")
        << "[OTHER]\r\nA=1\r\n" + kOffsets + "[BUSTA]\r\nFORMATO=C4\r\nCOLORE=blu\r\n"
        << kResetOffsets + "[BUSTA]\r\nFORMATO=C4\r\nCOLORE=blu\r\n[OTHER]\r\nA=1\r\n";
    QTest::newRow("an empty section goes") << kOffsets + "[BUSTA]\r\n" << kResetOffsets;
}

void TestAlignmentSections::offsetsSaveKeepsTheFormat()
{
    QFETCH(QByteArray, before);
    if (!before.isNull())
        QVERIFY(writeFileBytes(iniPath(), before));
    AlignmentStore(folder()).save(AlignmentSettings::resetValues());
    QTEST(fileBytes(iniPath()), "after");
}

void TestAlignmentSections::formatSaveKeepsTheOffsets_data()
{
    QTest::addColumn<QByteArray>("before"); // a null array: no file at all
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QByteArray>("after");
    const QByteArray dl = "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=STAMPANTE\r\n";
    QTest::newRow("no file: the format alone")
        << QByteArray() << EnvelopeFormat {PaperFormat::DL} << dl;
    QTest::newRow("the offsets kept byte for byte")
        << kOffsets << EnvelopeFormat {PaperFormat::DL} << kOffsets + dl;
    QTest::newRow("the old format replaced")
        << kOffsets + "[BUSTA]\r\nFORMATO=ALTRO\r\nLARGHEZZA=240\r\nALTEZZA=120\r\n"
        << EnvelopeFormat {PaperFormat::DL} << kOffsets + dl;
    QTest::newRow("a custom page with its sizes") << kOffsets << custom(240, 120, PageTurn::Right)
                                                  << kOffsets
            + "[BUSTA]\r\nFORMATO=ALTRO\r\nLARGHEZZA=240\r\nALTEZZA=120\r\nROTAZIONE=DESTRA\r\n";
    QTest::newRow("a tray after the turn")
        << kOffsets << EnvelopeFormat {PaperFormat::DL, 0, 0, PageTurn::Printer, "manual"}
        << kOffsets + "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=STAMPANTE\r\nALIMENTAZIONE=manual\r\n";
    QTest::newRow("Automatico takes the old tray away")
        << kOffsets + "[BUSTA]\r\nFORMATO=DL\r\nALIMENTAZIONE=tray-2\r\nCOLORE=1\r\n"
        << EnvelopeFormat {PaperFormat::DL}
        << kOffsets + "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=STAMPANTE\r\nCOLORE=1\r\n";
    QTest::newRow("the default written out")
        << kOffsets << EnvelopeFormat {}
        << kOffsets + "[BUSTA]\r\nFORMATO=A4\r\nROTAZIONE=STAMPANTE\r\n";
    QTest::newRow("offsets as read: a missing one stays missing, quotes go")
        << QByteArray("[allinea]\r\nedit1=\"15\"\r\nEDIT3= 0 \r\nEDIT4=default value\r\n")
        << EnvelopeFormat {PaperFormat::DL}
        << "[ALLINEA]\r\nEDIT1=15\r\nEDIT3=0\r\nEDIT4=default value\r\n" + dl;
    QTest::newRow("offsets not numbers kept")
        << QByteArray("[ALLINEA]\r\nEDIT1=\r\nEDIT2=1,2\r\nEDIT3=\xe0\r\nEDIT4=x\r\n")
        << EnvelopeFormat {PaperFormat::DL}
        << "[ALLINEA]\r\nEDIT1=\r\nEDIT2=1,2\r\nEDIT3=\xe0\r\nEDIT4=x\r\n" + dl;
    // Capitals are written when asked for; off, the key goes, as a file without it reads.
    QTest::newRow("capitals on") << kOffsets + "[BUSTA]\r\nFORMATO=A4\r\n"
                                 << EnvelopeFormat {PaperFormat::DL,   0,  0,
                                                    PageTurn::Printer, {}, true}
                                 << kOffsets
            + "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=STAMPANTE\r\nMAIUSCOLO=SI\r\n";
    QTest::newRow("capitals off") << kOffsets + "[BUSTA]\r\nFORMATO=DL\r\nMAIUSCOLO=SI\r\n"
                                  << EnvelopeFormat {PaperFormat::DL}
                                  << kOffsets + "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=STAMPANTE\r\n";
    QTest::newRow("other sections and keys kept")
        << "[OTHER]\r\nA=1\r\n" + kOffsets + "[MORE]\r\nB=2\r\n[BUSTA]\r\nCOLORE=1\r\n"
        << EnvelopeFormat {PaperFormat::DL}
        << kOffsets + "[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=STAMPANTE\r\nCOLORE=1\r\n"
            + "[OTHER]\r\nA=1\r\n[MORE]\r\nB=2\r\n";
}

void TestAlignmentSections::formatSaveKeepsTheOffsets()
{
    QFETCH(QByteArray, before);
    QFETCH(EnvelopeFormat, format);
    if (!before.isNull())
        QVERIFY(writeFileBytes(iniPath(), before));
    const AlignmentStore store(folder());
    const AlignmentSettings offsetsBefore = store.load();
    store.saveFormat(format);
    QTEST(fileBytes(iniPath()), "after");
    QCOMPARE(store.load(), offsetsBefore);
    QCOMPARE(store.loadFormat(), format);
}

void TestAlignmentSections::everyFormatReadsBackAsSaved_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    for (const PaperFormatRow &row : kPaperFormats) {
        const PaperFormat paper = row.paper;
        if (paper == PaperFormat::Custom)
            continue;
        for (const PageTurn turn : {PageTurn::Printer, PageTurn::Left, PageTurn::Right}) {
            const EnvelopeFormat format {paper, 0, 0, turn};
            QTest::addRow("%s %s", qPrintable(EnvelopeFormatText::paperKey(paper)),
                          qPrintable(EnvelopeFormatText::turnKey(turn)))
                << format;
        }
    }
    QTest::newRow("smallest custom") << custom(90, 90, PageTurn::Left);
    QTest::newRow("largest custom") << custom(330, 250, PageTurn::Right);
}

void TestAlignmentSections::everyFormatReadsBackAsSaved()
{
    QFETCH(EnvelopeFormat, format);
    const AlignmentStore store(folder());
    store.save(AlignmentSettings::resetValues());
    store.saveFormat(format);
    store.save(AlignmentSettings::resetValues()); // the offsets' save keeps it too
    QCOMPARE(store.loadFormat(), format);
    QCOMPARE(store.load(), AlignmentSettings::resetValues());
}

void TestAlignmentSections::failedFormatSaveLeavesTheFolder()
{
    QVERIFY(QDir().mkpath(iniPath() + "/keep"));
    const AlignmentStore store(folder());
    QVERIFY_THROWS_EXCEPTION(SettingsError, store.saveFormat(EnvelopeFormat {PaperFormat::DL}));
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {AlignmentStore::kFileName});
    QCOMPARE(QDir(iniPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList {"keep"});
}

QTEST_GUILESS_MAIN(TestAlignmentSections)
#include "tst_alignmentsections.moc"

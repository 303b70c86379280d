#include "common/EnvelopeFormat.h"

#include <QtTest>

Q_DECLARE_METATYPE(PaperFormat)
Q_DECLARE_METATYPE(PageTurn)
Q_DECLARE_METATYPE(EnvelopeFormat)
Q_DECLARE_METATYPE(EnvelopeFormatText::Keys)

class TestEnvelopeFormat : public QObject
{
    Q_OBJECT

private slots:
    void readsKeys_data();
    void readsKeys();
    void pageAndMedia_data();
    void pageAndMedia();
    void writesWhatItReads_data();
    void writesWhatItReads();
    void readsTheTray_data();
    void readsTheTray();
    void readsCapitals_data();
    void readsCapitals();
    void comparesThePage();
    void formatInWords_data();
    void formatInWords();
};

namespace {

EnvelopeFormatText::Keys keys(const char *format, const char *width = "", const char *height = "",
                              const char *turn = "", const char *capitals = "NO")
{
    return {QString::fromUtf8(format),
            QString::fromUtf8(width),
            QString::fromUtf8(height),
            QString::fromUtf8(turn),
            QString(),
            QString::fromUtf8(capitals)};
}

} // namespace

void TestEnvelopeFormat::readsKeys_data()
{
    QTest::addColumn<EnvelopeFormatText::Keys>("text");
    QTest::addColumn<PaperFormat>("paper");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<PageTurn>("turn");
    const auto A4 = PaperFormat::A4;
    const auto Custom = PaperFormat::Custom;
    const auto Printer = PageTurn::Printer;
    QTest::newRow("no keys") << keys("") << A4 << 0 << 0 << Printer;
    QTest::newRow("A4") << keys("A4") << A4 << 0 << 0 << Printer;
    QTest::newRow("DL") << keys("DL") << PaperFormat::DL << 0 << 0 << Printer;
    QTest::newRow("C6") << keys("C6") << PaperFormat::C6 << 0 << 0 << Printer;
    QTest::newRow("C65") << keys("C65") << PaperFormat::C65 << 0 << 0 << Printer;
    QTest::newRow("C5") << keys("C5") << PaperFormat::C5 << 0 << 0 << Printer;
    QTest::newRow("C4") << keys("C4") << PaperFormat::C4 << 0 << 0 << Printer;
    QTest::newRow("IT") << keys("it") << PaperFormat::IT << 0 << 0 << Printer;
    QTest::newRow("lower case, blanks") << keys(" dl ") << PaperFormat::DL << 0 << 0 << Printer;
    QTest::newRow("unknown format") << keys("B5") << A4 << 0 << 0 << Printer;
    QTest::newRow("sizes of a named format ignored")
        << keys("DL", "200", "100") << PaperFormat::DL << 0 << 0 << Printer;
    QTest::newRow("ALTRO") << keys("ALTRO", "200", "100") << Custom << 200 << 100 << Printer;
    QTest::newRow("ALTRO smallest") << keys("altro", "90", "90") << Custom << 90 << 90 << Printer;
    QTest::newRow("ALTRO largest")
        << keys("ALTRO", "330", "250") << Custom << 330 << 250 << Printer;
    QTest::newRow("ALTRO too narrow") << keys("ALTRO", "89", "100") << A4 << 0 << 0 << Printer;
    QTest::newRow("ALTRO too wide") << keys("ALTRO", "331", "100") << A4 << 0 << 0 << Printer;
    QTest::newRow("ALTRO too low") << keys("ALTRO", "200", "89") << A4 << 0 << 0 << Printer;
    QTest::newRow("ALTRO too high") << keys("ALTRO", "300", "251") << A4 << 0 << 0 << Printer;
    QTest::newRow("ALTRO decimal") << keys("ALTRO", "200.5", "100") << A4 << 0 << 0 << Printer;
    QTest::newRow("ALTRO negative") << keys("ALTRO", "-200", "100") << A4 << 0 << 0 << Printer;
    QTest::newRow("ALTRO word") << keys("ALTRO", "dodici", "100") << A4 << 0 << 0 << Printer;
    QTest::newRow("ALTRO huge number")
        << keys("ALTRO", "99999999999", "100") << A4 << 0 << 0 << Printer;
    QTest::newRow("ALTRO without sizes") << keys("ALTRO") << A4 << 0 << 0 << Printer;
    QTest::newRow("turn left") << keys("DL", "", "", "SINISTRA") << PaperFormat::DL << 0 << 0
                               << PageTurn::Left;
    QTest::newRow("turn right, lower case")
        << keys("C5", "", "", "destra") << PaperFormat::C5 << 0 << 0 << PageTurn::Right;
    QTest::newRow("turn by the printer")
        << keys("C4", "", "", "STAMPANTE") << PaperFormat::C4 << 0 << 0 << Printer;
    QTest::newRow("unknown turn") << keys("DL", "", "", "SOTTOSOPRA") << PaperFormat::DL << 0 << 0
                                  << Printer;
    QTest::newRow("turn kept when the format is bad")
        << keys("ALTRO", "10", "10", "DESTRA") << A4 << 0 << 0 << PageTurn::Right;
}

void TestEnvelopeFormat::readsKeys()
{
    QFETCH(EnvelopeFormatText::Keys, text);
    const EnvelopeFormat format = EnvelopeFormatText::toFormat(text);
    QTEST(format.paper, "paper");
    QTEST(format.widthMm, "width");
    QTEST(format.heightMm, "height");
    QTEST(format.turn, "turn");
}

void TestEnvelopeFormat::readsCapitals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("capitals");
    QTest::newRow("SI") << "SI" << true;
    QTest::newRow("lower case, blanks") << " si " << true;
    QTest::newRow("NO") << "NO" << false;
    QTest::newRow("no key") << "" << false;
    QTest::newRow("another word") << "SÌ" << false;
    QTest::newRow("a number") << "1" << false;
}

void TestEnvelopeFormat::readsCapitals()
{
    QFETCH(QString, text);
    EnvelopeFormatText::Keys read = keys("DL");
    read.capitals = text;
    QTEST(EnvelopeFormatText::toFormat(read).capitals, "capitals");
}

void TestEnvelopeFormat::pageAndMedia_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QString>("media");
    QTest::newRow("A4") << EnvelopeFormat {} << QSizeF(297, 210) << "iso_a4_210x297mm";
    QTest::newRow("DL") << EnvelopeFormat {PaperFormat::DL} << QSizeF(220, 110)
                        << "iso_dl_110x220mm";
    QTest::newRow("C6") << EnvelopeFormat {PaperFormat::C6} << QSizeF(162, 114)
                        << "iso_c6_114x162mm";
    QTest::newRow("C6/C5") << EnvelopeFormat {PaperFormat::C65} << QSizeF(229, 114)
                           << "iso_c6c5_114x229mm";
    QTest::newRow("C5") << EnvelopeFormat {PaperFormat::C5} << QSizeF(229, 162)
                        << "iso_c5_162x229mm";
    QTest::newRow("C4") << EnvelopeFormat {PaperFormat::C4} << QSizeF(324, 229)
                        << "iso_c4_229x324mm";
    QTest::newRow("Italian 11 x 23")
        << EnvelopeFormat {PaperFormat::IT} << QSizeF(230, 110) << "om_italian_110x230mm";
    QTest::newRow("custom") << EnvelopeFormat {PaperFormat::Custom, 200, 114} << QSizeF(200, 114)
                            << "custom_114x200mm";
    // The page is landscape whichever way round the sizes were typed.
    QTest::newRow("custom higher than wide")
        << EnvelopeFormat {PaperFormat::Custom, 100, 180} << QSizeF(180, 100) << "custom_100x180mm";
    QTest::newRow("turned") << EnvelopeFormat {PaperFormat::DL, 0, 0, PageTurn::Left}
                            << QSizeF(220, 110) << "iso_dl_110x220mm";
}

void TestEnvelopeFormat::pageAndMedia()
{
    QFETCH(EnvelopeFormat, format);
    QTEST(format.sizeMm(), "size");
    QTEST(format.mediaName(), "media");
}

void TestEnvelopeFormat::writesWhatItReads_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<EnvelopeFormatText::Keys>("text");
    QTest::newRow("default") << EnvelopeFormat {} << keys("A4", "", "", "STAMPANTE");
    QTest::newRow("C65 left") << EnvelopeFormat {PaperFormat::C65, 0, 0, PageTurn::Left}
                              << keys("C65", "", "", "SINISTRA");
    QTest::newRow("custom right") << EnvelopeFormat {PaperFormat::Custom, 240, 120, PageTurn::Right}
                                  << keys("ALTRO", "240", "120", "DESTRA");
    QTest::newRow("C5 from the manual feed")
        << EnvelopeFormat {PaperFormat::C5, 0, 0, PageTurn::Printer, "manual"}
        << EnvelopeFormatText::Keys {"C5", "", "", "STAMPANTE", "manual", "NO"};
    QTest::newRow("capitals") << EnvelopeFormat {PaperFormat::C5, 0, 0, PageTurn::Printer, {}, true}
                              << keys("C5", "", "", "STAMPANTE", "SI");
    // Sizes left over from a custom page are not written for a named one.
    QTest::newRow("DL with stray sizes")
        << EnvelopeFormat {PaperFormat::DL, 240, 120} << keys("DL", "", "", "STAMPANTE");
}

void TestEnvelopeFormat::writesWhatItReads()
{
    QFETCH(EnvelopeFormat, format);
    QFETCH(EnvelopeFormatText::Keys, text);
    QCOMPARE(EnvelopeFormatText::fromFormat(format), text);
    QCOMPARE(EnvelopeFormatText::toFormat(text), format);
}

void TestEnvelopeFormat::readsTheTray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tray");
    QTest::newRow("none: Automatico") << ""
                                      << "";
    QTest::newRow("an IPP keyword") << "tray-2"
                                    << "tray-2";
    QTest::newRow("blanks around") << " manual "
                                   << "manual";
    QTest::newRow("words, not a keyword") << "Vassoio 2"
                                          << "";
    QTest::newRow("capitals") << "Manual"
                              << "";
}

void TestEnvelopeFormat::readsTheTray()
{
    QFETCH(QString, text);
    EnvelopeFormatText::Keys keys {"DL", "", "", "STAMPANTE", text};
    QTEST(EnvelopeFormatText::toFormat(keys).tray, "tray");
}

void TestEnvelopeFormat::comparesThePage()
{
    const EnvelopeFormat dl {PaperFormat::DL};
    QVERIFY(dl == (EnvelopeFormat {PaperFormat::DL, 240, 120}));
    QVERIFY(dl != (EnvelopeFormat {PaperFormat::DL, 0, 0, PageTurn::Right}));
    QVERIFY(dl != EnvelopeFormat {});
    QVERIFY(dl != (EnvelopeFormat {PaperFormat::DL, 0, 0, PageTurn::Printer, "manual"}));
    QVERIFY(dl != (EnvelopeFormat {PaperFormat::DL, 0, 0, PageTurn::Printer, {}, true}));
    const EnvelopeFormat custom {PaperFormat::Custom, 240, 120};
    QVERIFY(custom == (EnvelopeFormat {PaperFormat::Custom, 240, 120}));
    QVERIFY(custom != (EnvelopeFormat {PaperFormat::Custom, 240, 121}));
    QVERIFY(custom != (EnvelopeFormat {PaperFormat::Custom, 241, 120}));
}

void TestEnvelopeFormat::formatInWords_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("words");
    QTest::newRow("A4") << EnvelopeFormat {} << "A4 (297 × 210 mm)"
                        << "Foglio A4 orizzontale (297 × 210 mm)";
    QTest::newRow("C6/C5") << EnvelopeFormat {PaperFormat::C65} << "C6/C5 (229 × 114 mm)"
                           << "Busta C6/C5 (229 × 114 mm)";
    QTest::newRow("Italian 11 x 23")
        << EnvelopeFormat {PaperFormat::IT} << "Busta americana 11 × 23 (230 × 110 mm)"
        << "Busta americana 11 × 23 (230 × 110 mm)";
    QTest::newRow("custom, typed high")
        << EnvelopeFormat {PaperFormat::Custom, 100, 180} << "personalizzato (180 × 100 mm)"
        << "Busta di 180 × 100 mm";
}

void TestEnvelopeFormat::formatInWords()
{
    QFETCH(EnvelopeFormat, format);
    QTEST(format.nameWithSize(), "name");
    QTEST(format.words(), "words");
}

QTEST_GUILESS_MAIN(TestEnvelopeFormat)
#include "tst_envelopeformat.moc"

// Etichette.ini: the labels' choices saved and read back, the file's bytes, and damaged values
// read as their defaults.
#include "FileBytes.h"
#include "LabelFixtures.h"

#include "labels/LabelSettings.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks that the label settings survive a trip through their file and that bad content falls back
// to defaults. Each test that touches the disk builds a store on its own temporary folder, so
// tests share no file or state. Settings are either saved through the store and compared as bytes
// and as read back, or written as raw bytes and then loaded. Qt Test runs the data slot first and
// the slot it is named for once per row, matching columns by name and type.
class TestLabelSettings : public QObject
{
    Q_OBJECT

private slots:
    void missingFileGivesTheDefaults();
    void savedAndReadBack();
    void damagedValues_data();
    void damagedValues();
};

namespace {

// "Personalizzato" starts as the most common office sheet: 3 x 8 labels of 70 x 36 mm, the
// first 4.5 mm from the paper's top, no margin at the side, no gap between labels.
LabelSheet defaultCustomSheet()
{
    LabelSheet sheet;
    sheet.key = QStringLiteral("personalizzato");
    sheet.columns = 3;
    sheet.rows = 8;
    sheet.widthMm = 70;
    sheet.heightMm = 36;
    sheet.topMm = 4.5;
    sheet.leftMm = 0;
    // Pitches equal to the label's size leave no gap: three columns fill the 210 mm width, and
    // eight rows end 4.5 + 8 x 36 = 292.5 mm down, inside the 297 mm.
    sheet.pitchXMm = 70;
    sheet.pitchYMm = 36;
    return sheet;
}

} // namespace

void TestLabelSettings::missingFileGivesTheDefaults()
{
    QTemporaryDir folder;
    const LabelSettings settings = LabelSettingsStore(folder.path()).load();
    QCOMPARE(settings.sheetKey, QStringLiteral("3x8-70x36"));
    QVERIFY(!settings.withSender);
    QCOMPARE(settings.custom, defaultCustomSheet());
    QCOMPARE(settings.shiftOf(QStringLiteral("3x8-70x36")), QPointF());
}

void TestLabelSettings::savedAndReadBack()
{
    QTemporaryDir folder;
    LabelSettings settings;
    settings.sheetKey = LabelSettings::kCustomKey;
    settings.withSender = true;
    settings.custom = LabelFixtures::customSheet(); // 4 x 12 of 48.5 x 21.2 mm
    // Set in mixed case and in reverse order, because the file must hold the names in lower case
    // and sorted, with 3x8-70x36 first.
    settings.setShift(QStringLiteral("Avery L7163"), QPointF(1.5, -0.8));
    settings.setShift(QStringLiteral("3x8-70x36"), QPointF(0, 0.25));
    const LabelSettingsStore store(folder.path());
    store.save(settings);

    QCOMPARE(store.path(), folder.filePath(QStringLiteral("Etichette.ini")));
    // The bytes are compared whole, so section order, key spelling, CRLF line ends and the decimal
    // point are all part of the format: changing one of them fails here even if load() still reads
    // it.
    QCOMPARE(fileBytes(store.path()),
             QByteArray("[ETICHETTE]\r\nFOGLIO=personalizzato\r\nMITTENTE=SI\r\n"
                        "[PERSONALIZZATO]\r\nCOLONNE=4\r\nRIGHE=12\r\nLARGHEZZA=48.5\r\n"
                        "ALTEZZA=21.2\r\nMARGINE_ALTO=21.3\r\nMARGINE_SINISTRO=8\r\n"
                        "PASSO_ORIZZONTALE=48.5\r\nPASSO_VERTICALE=21.2\r\n"
                        "[SPOSTAMENTI]\r\n3x8-70x36=0 0.25\r\navery l7163=1.5 -0.8\r\n"));
    const LabelSettings read = store.load();
    QCOMPARE(read.sheetKey, settings.sheetKey);
    QCOMPARE(read.withSender, true);
    QCOMPARE(read.custom, settings.custom);
    // Asked in capitals, though set as "Avery L7163" and stored in lower case: shifts are looked
    // up ignoring case.
    QCOMPARE(read.shiftOf(QStringLiteral("AVERY L7163")), QPointF(1.5, -0.8));
    QCOMPARE(read.shiftOf(QStringLiteral("3x8-70x36")), QPointF(0, 0.25));
}

void TestLabelSettings::damagedValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("sheetKey");
    QTest::addColumn<bool>("customIsDefault");
    QTest::addColumn<QPointF>("shift"); // of 3x8-70x36

    // Seven of the eight keys, with PASSO_VERTICALE left for the rows to add. One key missing or
    // unreadable gives up the whole custom sheet, so good values are never mixed with default
    // ones.
    const QByteArray custom = "[PERSONALIZZATO]\nCOLONNE=2\nRIGHE=2\nLARGHEZZA=50\nALTEZZA=20\n"
                              "MARGINE_ALTO=10\nMARGINE_SINISTRO=10\nPASSO_ORIZZONTALE=60\n";
    QTest::newRow("a custom sheet without its last key")
        << custom << "3x8-70x36" << true << QPointF();
    QTest::newRow("a custom sheet whole, keys in any case") << custom + "passo_verticale=30\n"
                                                            << "3x8-70x36" << false << QPointF();
    QTest::newRow("a length with a comma") << custom + "PASSO_VERTICALE=30,5\n"
                                           << "3x8-70x36" << true << QPointF();
    // Each value is readable alone, but together they reach 10 + 19 x 30 + 20 = 600 mm down a 297
    // mm sheet.
    QTest::newRow("a custom sheet off the paper")
        << QByteArray(custom).replace("RIGHE=2", "RIGHE=20") + "PASSO_VERTICALE=30\n"
        << "3x8-70x36" << true << QPointF();
    QTest::newRow("an empty sheet key")
        << QByteArray("[etichette]\nFOGLIO=\n") << "3x8-70x36" << true << QPointF();
    // The sheet's name comes back as written, while the incomplete shift becomes no shift: one bad
    // entry leaves the others alone.
    QTest::newRow("a shift of one number")
        << QByteArray("[ETICHETTE]\nFOGLIO=L7163\n[SPOSTAMENTI]\n3x8-70x36=1.5\n") << "L7163"
        << true << QPointF();
    QTest::newRow("a shift with blanks") << QByteArray("[SPOSTAMENTI]\n3X8-70X36 =  -1   2 \n")
                                         << "3x8-70x36" << true << QPointF(-1, 2);
}

void TestLabelSettings::damagedValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, sheetKey);
    QFETCH(bool, customIsDefault);
    QFETCH(QPointF, shift);
    QTemporaryDir folder;
    const LabelSettingsStore store(folder.path());
    QVERIFY(writeFileBytes(store.path(), file));
    const LabelSettings settings = store.load();
    QCOMPARE(settings.sheetKey, sheetKey);
    QCOMPARE(settings.custom == defaultCustomSheet(), customIsDefault);
    QCOMPARE(settings.shiftOf(QStringLiteral("3x8-70x36")), shift);
}

QTEST_GUILESS_MAIN(TestLabelSettings)
#include "tst_labelsettings.moc"

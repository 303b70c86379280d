#include "common/Cp1252.h"

#include <QtTest>

class TestCp1252 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void decodesTheHighBlock_data();
    void decodesTheHighBlock();
    void refusesCharactersOutsideTheCodePage_data();
    void refusesCharactersOutsideTheCodePage();
};

void TestCp1252::everyByteRoundTrips()
{
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString text = Cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    const auto back = Cp1252::encode(text);
    QVERIFY(back.has_value());
    QCOMPARE(*back, all);
    QVERIFY(Cp1252::firstUnencodable(text).isEmpty());
}

void TestCp1252::decodesTheHighBlock_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("unassigned 0x81") << 0x81 << 0x0081;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("unassigned 0x8D") << 0x8D << 0x008D;
    QTest::newRow("unassigned 0x8F") << 0x8F << 0x008F;
    QTest::newRow("unassigned 0x90") << 0x90 << 0x0090;
    QTest::newRow("right single quote") << 0x92 << 0x2019;
    QTest::newRow("em dash") << 0x97 << 0x2014;
    QTest::newRow("unassigned 0x9D") << 0x9D << 0x009D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("nbsp") << 0xA0 << 0x00A0;
    QTest::newRow("a grave") << 0xE0 << 0x00E0;
    QTest::newRow("e grave") << 0xE8 << 0x00E8;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
}

void TestCp1252::decodesTheHighBlock()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(Cp1252::decodeByte(static_cast<unsigned char>(byte)).unicode(), char16_t(unicode));
    QCOMPARE(Cp1252::encodeChar(QChar(char16_t(unicode))), std::optional<unsigned char>(byte));
}

void TestCp1252::refusesCharactersOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");
    QTest::newRow("l with stroke") << QStringLiteral("Łódź") << QStringLiteral("Ł");
    QTest::newRow("greek omega") << QStringLiteral("abcΩ") << QStringLiteral("Ω");
    QTest::newRow("emoji is one character") << QStringLiteral("ok 😀 no") << QStringLiteral("😀");
    QTest::newRow("latin-1 control is not 0x80")
        << QString(QChar(0x0080)) << QString(QChar(0x0080));
}

void TestCp1252::refusesCharactersOutsideTheCodePage()
{
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QVERIFY(!Cp1252::encode(text).has_value());
    QCOMPARE(Cp1252::firstUnencodable(text), refused);
}

QTEST_GUILESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"

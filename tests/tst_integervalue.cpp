#include "common/IntegerValue.h"

#include <QtTest>

class TestIntegerValue : public QObject
{
    Q_OBJECT

private slots:
    void converts_data();
    void converts();
    void decimalOnly_data();
    void decimalOnly();
};

void TestIntegerValue::converts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "120" << true << 120;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("leading blanks and minus") << "  -5" << true << -5;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("dollar hex") << "$1F" << true << 31;
    QTest::newRow("0x hex") << "0x1f" << true << 31;
    QTest::newRow("0X hex") << "0X1F" << true << 31;
    QTest::newRow("negative dollar hex") << "-$10" << true << -16;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("exponent") << "1e3" << false << 0;
    QTest::newRow("one past largest") << "2147483648" << false << 0;
    QTest::newRow("one past smallest") << "-2147483649" << false << 0;
    QTest::newRow("hex too wide") << "$FFFFFFFFF" << false << 0;
    QTest::newRow("hex above int range") << "$80000000" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("hex digit in decimal") << "1F" << false << 0;
    QTest::newRow("words") << "default value" << false << 0;
    QTest::newRow("tab before") << "\t5" << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0661") << false << 0;
    QTest::newRow("very long") << QString(100, QLatin1Char('9')) << false << 0;
}

void TestIntegerValue::converts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const auto result = integerValue(text);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, value);
}

// A record's number is read in decimal only; blanks, sign and range as above.
void TestIntegerValue::decimalOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "120" << true << 120;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("leading blanks and minus") << "  -5" << true << -5;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("one past largest") << "2147483648" << false << 0;
    QTest::newRow("dollar hex") << "$1F" << false << 0;
    QTest::newRow("dollar hex of digits") << "$10" << false << 0;
    QTest::newRow("0x hex") << "0x10" << false << 0;
    QTest::newRow("negative dollar hex") << "-$10" << false << 0;
    QTest::newRow("hex digit") << "1F" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestIntegerValue::decimalOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const auto result = decimalIntegerValue(text);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, value);
}

QTEST_GUILESS_MAIN(TestIntegerValue)
#include "tst_integervalue.moc"

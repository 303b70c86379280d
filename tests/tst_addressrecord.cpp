/*
 * Pins the byte layout of the 348-byte archive record, which other programs also write. Fields are
 * length-prefixed strings in windows-1252, each taking its capacity plus one byte. Writing is
 * checked by comparing a whole record with bytes laid by hand, and reading by copying handmade
 * bytes into a record and asking for one field. The remaining slots cover the edges: length bytes
 * above the capacity, the deleted mark, cutting, characters that cannot be encoded, and the match
 * on record numbers.
 */
#include "archive/AddressRecord.h"
#include "common/Errors.h"

#include <QtTest>

#include <cstring>

namespace {

// Lays a length-prefixed string into raw record bytes, as another program would write it.
void put(QByteArray &bytes, int offset, const QByteArray &text, int length = -1)
{
    // The length byte stands at offset and the text follows it, so n characters take n + 1 bytes.
    // Nothing after the text is cleared; the garbage fixture depends on that. The caller must
    // leave enough room, as memcpy does not check it.
    bytes[offset] = char(length < 0 ? text.size() : length);
    std::memcpy(bytes.data() + offset + 1, text.constData(), size_t(text.size()));
}

AddressRecord recordFrom(const QByteArray &bytes)
{
    AddressRecord record;
    // Copies kSize bytes whatever the array holds, so a fixture must be a full 348 bytes long.
    std::memcpy(record.data(), bytes.constData(), AddressRecord::kSize);
    return record;
}

} // namespace

class TestAddressRecord : public QObject
{
    Q_OBJECT

private slots:
    void writesGoldenBytes();
    void decodesHandMadeFixtures_data();
    void decodesHandMadeFixtures();
    void deletedMark_data();
    void deletedMark();
    void cutsToCapacity_data();
    void cutsToCapacity();
    void refusesUnencodableTextAndKeepsTheField();
    void matchesRecordNumberBytes_data();
    void matchesRecordNumberBytes();
};

void TestAddressRecord::writesGoldenBytes()
{
    // The comparison below expects zeros in the bytes nobody writes, so a new record must start
    // zeroed.
    AddressRecord record;
    // The mark and the number are not address fields: they are set on their own, and
    // setAddressFields() must leave them as they are.
    record.setText(Field::DeletedMark, QStringLiteral(" "));
    record.setText(Field::RecordNumber, QStringLiteral("42"));
    AddressFields fields;
    fields[Field::INTEST1] = QStringLiteral("Caffè Nicolò"); // è and ò
    fields[Field::INTEST2] = QString(40, QLatin1Char('A')); // exactly the capacity
    fields[Field::VIADEST] = QStringLiteral("Via Roma 1");
    fields[Field::CAPDEST] = QStringLiteral("001234"); // one character over
    fields[Field::CITTADEST] = QStringLiteral("Città");
    fields[Field::PROV] = QStringLiteral("MI");
    fields[Field::MITT1] = QStringLiteral("€ 5,00");
    fields[Field::MITT2] = QString();
    fields[Field::VIA] = QStringLiteral("Piazza Duomo");
    fields[Field::CAP] = QStringLiteral("20100");
    fields[Field::LOCAL] = QStringLiteral("Milano");
    record.setAddressFields(fields);

    // Each offset is the previous one plus capacity plus 1. CAPDEST at 126 holds 5 characters, so
    // the next field starts at 126 + 5 + 1 = 132; LOCAL at 313 holds 34 and ends the record at
    // 348.
    QByteArray expected(348, '\0');
    put(expected, 0, " ");
    put(expected, 2, "42");
    // One byte for each accented letter, so the length byte is 12, equal to the number of
    // characters. In UTF-8 it would be 14.
    put(expected, 9, "Caff\xE8 Nicol\xF2");
    put(expected, 50, QByteArray(40, 'A'));
    put(expected, 91, "Via Roma 1");
    // "001234" has six characters for five places: the last one is cut, and the leading zeros stay
    // because this is text, not a number.
    put(expected, 126, "00123");
    put(expected, 132, "Citt\xE0");
    put(expected, 167, "MI");
    // The euro sign is 0x80 in windows-1252; Latin-1 has no such character, so this byte tells the
    // two encodings apart.
    put(expected, 202, "\x80 5,00");
    put(expected, 237, "");
    put(expected, 272, "Piazza Duomo");
    put(expected, 307, "20100");
    put(expected, 313, "Milano");

    // All 348 bytes are compared, including the unused tails, so a stray byte after a short text
    // fails here too.
    QCOMPARE(QByteArray(record.data(), AddressRecord::kSize), expected);
    QCOMPARE(record.addressFields()[Field::CAPDEST], QStringLiteral("00123"));
    QCOMPARE(record.addressFields()[Field::MITT1], fields[Field::MITT1]);
}

void TestAddressRecord::decodesHandMadeFixtures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");

    QByteArray overLength(348, '\0');
    put(overLength, 126, "12345"); // CAPDEST, capacity 5
    // 200 does not fit a signed char and is stored as -56 there; the reader must take the byte as
    // unsigned and then limit it to 5.
    overLength[126] = char(200); // length byte far above capacity
    put(overLength, 132, "Roma");
    QTest::newRow("length byte above capacity stops at the field")
        << overLength << int(Field::CAPDEST) << QStringLiteral("12345");
    // CAPDEST's text ends at 131 and the next length byte is at 132, so "Roma" must come out
    // unharmed by the bad length before it.
    QTest::newRow("the next field is still its own")
        << overLength << int(Field::CITTADEST) << QStringLiteral("Roma");

    QByteArray lastField(348, '\0');
    // Believing 255 would read from 314 up to 569, far beyond the record's end at 348. Held to the
    // capacity, the text is the 34 bytes that remain.
    lastField[313] = char(255);
    std::memset(lastField.data() + 314, 'z', 34);
    QTest::newRow("length 255 in the last field stays inside the record")
        << lastField << int(Field::LOCAL) << QString(34, QLatin1Char('z'));

    // The unused bytes are 0x7F instead of zero, which shows that the length ends the text and not
    // a terminator.
    QByteArray garbageTail(348, '\x7f');
    put(garbageTail, 9, "Rossi");
    QTest::newRow("bytes after the length are not read")
        << garbageTail << int(Field::INTEST1) << QStringLiteral("Rossi");

    QByteArray zeros(348, '\0');
    QTest::newRow("all-zero record gives empty texts")
        << zeros << int(Field::RecordNumber) << QString();

    QByteArray accents(348, '\0');
    put(accents, 167, "\xE0\xE8\xE9\xEC\xF2\xF9\x80");
    QTest::newRow("windows-1252 accents and euro")
        << accents << int(Field::PROV) << QStringLiteral("àèéìòù€");
}

void TestAddressRecord::decodesHandMadeFixtures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, field);
    QFETCH(QString, text);
    // The field travels through the table as an int and is cast back here, as QTest columns take
    // an int without registering a type.
    QCOMPARE(recordFrom(bytes).text(Field(field)), text);
}

void TestAddressRecord::deletedMark_data()
{
    // The size is given explicitly because the row starting with \x00 would otherwise end at once
    // and lose its star.
    QTest::addColumn<QByteArray>("mark"); // length byte and the one character
    QTest::addColumn<bool>("deleted");
    QTest::newRow("star") << QByteArray("\x01*", 2) << true;
    QTest::newRow("space is live") << QByteArray("\x01 ", 2) << false;
    // With length 0 the star is just a leftover byte, so the record counts as live.
    QTest::newRow("empty is live") << QByteArray("\x00*", 2) << false;
    QTest::newRow("other character is live") << QByteArray("\x01X", 2) << false;
    QTest::newRow("control character is live") << QByteArray("\x01\x09", 2) << false;
    // The length 5 is held to the mark's capacity of 1, and that one character is a star.
    QTest::newRow("length above capacity still reads one star") << QByteArray("\x05*", 2) << true;
}

void TestAddressRecord::deletedMark()
{
    QFETCH(QByteArray, mark);
    QFETCH(bool, deleted);
    QByteArray bytes(348, '\0');
    bytes[0] = mark[0];
    bytes[1] = mark[1];
    bytes[2] = '\x05'; // a stray RecordNumber byte must not count
    bytes[3] = '*';
    QCOMPARE(AddressRecord::isDeletedMark(recordFrom(bytes).data()), deleted);
}

void TestAddressRecord::cutsToCapacity_data()
{
    // The capacities agree with the offsets of the golden record: INTEST1 at 9 and INTEST2 at 50
    // leave 50 - 9 - 1 = 40.
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("capacity");
    QTest::newRow("addressee name line") << int(Field::INTEST1) << 40;
    QTest::newRow("second name line") << int(Field::INTEST2) << 40;
    QTest::newRow("postal code") << int(Field::CAPDEST) << 5;
    QTest::newRow("sender postal code") << int(Field::CAP) << 5;
    QTest::newRow("street") << int(Field::VIADEST) << 34;
    QTest::newRow("town") << int(Field::LOCAL) << 34;
    QTest::newRow("record number") << int(Field::RecordNumber) << 6;
}

void TestAddressRecord::cutsToCapacity()
{
    QFETCH(int, field);
    QFETCH(int, capacity);
    // Three writes to the same field: an exact fit, one character too many, then a short text. "Y"
    // differs from the fill, so a wrong cut would show, and "ab" must not bring back the old x's.
    const QString exact(capacity, QLatin1Char('x'));
    AddressRecord record;
    record.setText(Field(field), exact);
    QCOMPARE(record.text(Field(field)), exact);
    record.setText(Field(field), exact + QStringLiteral("Y"));
    QCOMPARE(record.text(Field(field)), exact);
    record.setText(Field(field), QStringLiteral("ab"));
    QCOMPARE(record.text(Field(field)), QStringLiteral("ab"));
}

void TestAddressRecord::refusesUnencodableTextAndKeepsTheField()
{
    AddressRecord record;
    record.setText(Field::VIA, QStringLiteral("Via Verdi"));
    // Encoding has to finish before the field is touched: the exception must leave "Via Verdi" in
    // place, not half of the new text.
    QVERIFY_THROWS_EXCEPTION(EncodingError,
                             record.setText(Field::VIA, QStringLiteral("ul. Łąkowa")));
    QCOMPARE(record.text(Field::VIA), QStringLiteral("Via Verdi"));
    try {
        // The emoji takes two QChars, so the exception must carry the whole surrogate pair and not
        // just its first half. The "a" before it shows that the offending character is reported,
        // not the first one.
        record.setText(Field::VIA, QStringLiteral("a😀"));
        QFAIL("an emoji was stored");
    } catch (const EncodingError &e) {
        QCOMPARE(e.character(), QStringLiteral("😀"));
    }
    // A character past the capacity is cut before it could be refused.
    record.setText(Field::CAP, QStringLiteral("12345Ł"));
    QCOMPARE(record.text(Field::CAP), QStringLiteral("12345"));
}

void TestAddressRecord::matchesRecordNumberBytes_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("wanted");
    QTest::addColumn<bool>("match");
    QTest::newRow("same") << QByteArray("17") << QByteArray("17") << true;
    // Length and bytes must both agree. Stored "170" begins with "17" but is another number, and
    // the next row tries the same the other way round.
    QTest::newRow("prefix only") << QByteArray("170") << QByteArray("17") << false;
    QTest::newRow("longer wanted") << QByteArray("17") << QByteArray("170") << false;
    QTest::newRow("empty both") << QByteArray() << QByteArray() << true;
    QTest::newRow("case matters") << QByteArray("a") << QByteArray("A") << false;
}

void TestAddressRecord::matchesRecordNumberBytes()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, wanted);
    QFETCH(bool, match);
    QByteArray bytes(348, '\0');
    put(bytes, 2, stored);
    // Works on the raw bytes, without building an AddressRecord or decoding text; the pointer must
    // be to the record's start, as the number is found at offset 2.
    QCOMPARE(AddressRecord::hasRecordNumber(bytes.constData(), wanted), match);
}

QTEST_GUILESS_MAIN(TestAddressRecord)
#include "tst_addressrecord.moc"

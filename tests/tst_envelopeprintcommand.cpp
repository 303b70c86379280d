#include "LabelNames.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/QREPU/QREPU.h"

#include <QtTest>

// The print command's core: which text and which position every label gets from the boxes.
class TestEnvelopePrintCommand : public QObject
{
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void positions_data();
    void positions();
    void badAlignmentValue_data();
    void badAlignmentValue();
};

namespace {

AddressFields sampleAddress()
{
    AddressFields fields;
    fields[Field::INTEST1] = QStringLiteral("Ditta Rossi");
    fields[Field::INTEST2] = QStringLiteral("c.a. Niccolò Bianchi");
    fields[Field::VIADEST] = QStringLiteral("Via Roma 1");
    fields[Field::CAPDEST] = QStringLiteral("20121");
    fields[Field::CITTADEST] = QStringLiteral("Milano");
    fields[Field::PROV] = QStringLiteral("(MI)");
    fields[Field::MITT1] = QStringLiteral("Anna Verdi");
    fields[Field::MITT2] = QStringLiteral("Studio €");
    fields[Field::VIA] = QStringLiteral("Corso Italia 7");
    fields[Field::CAP] = QStringLiteral("00100");
    fields[Field::LOCAL] = QStringLiteral("Roma");
    return fields;
}

AddressFields namesOnly()
{
    AddressFields fields;
    fields[Field::INTEST1] = QStringLiteral("Ditta Rossi");
    fields[Field::INTEST2] = QStringLiteral(" ");
    return fields;
}

AlignmentSettings alignment(const char *a, const char *c, const char *m, const char *n)
{
    return {
        {QString::fromUtf8(a), QString::fromUtf8(c), QString::fromUtf8(m), QString::fromUtf8(n)}};
}

} // namespace

void TestEnvelopePrintCommand::captions_data()
{
    QTest::addColumn<AddressFields>("fields");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    const AddressFields full = sampleAddress();
    QTest::newRow("first name line") << full << "QRINTEST1"
                                     << "Ditta Rossi";
    QTest::newRow("second name line") << full << "QRINTEST2"
                                      << "c.a. Niccolò Bianchi";
    QTest::newRow("street") << full << "QRVIADEST"
                            << "Via Roma 1";
    QTest::newRow("postal code") << full << "QRCAPDEST"
                                 << "20121";
    QTest::newRow("city and province") << full << "QRCITTADEST"
                                       << "Milano (MI)";
    QTest::newRow("province label empty") << full << "QRPROV"
                                          << "";
    QTest::newRow("sender names on one line") << full << "QRMITT1"
                                              << "Anna Verdi  Studio €";
    QTest::newRow("second sender label empty") << full << "QRMITT2"
                                               << "";
    QTest::newRow("sender street") << full << "QRVIA"
                                   << "Corso Italia 7";
    QTest::newRow("sender code and town") << full << "QRCAP1"
                                          << "00100 Roma";
    QTest::newRow("town label empty") << full << "QRLOCAL"
                                      << "";
    QTest::newRow("blank name line kept") << namesOnly() << "QRINTEST2"
                                          << " ";
    QTest::newRow("empty city keeps its space") << namesOnly() << "QRCITTADEST"
                                                << " ";
    QTest::newRow("empty sender keeps two spaces") << namesOnly() << "QRMITT1"
                                                   << "  ";
    QTest::newRow("empty street") << namesOnly() << "QRVIA"
                                  << "";
}

void TestEnvelopePrintCommand::captions()
{
    QFETCH(AddressFields, fields);
    QFETCH(QString, label);
    QFETCH(QString, text);
    TQRFM form;
    FillEnvelopeCaptions(form, fields);
    QCOMPARE(form.label(labelNamed(label)).text, text);
}

void TestEnvelopePrintCommand::positions_data()
{
    QTest::addColumn<AlignmentSettings>("values");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    const AlignmentSettings usual = alignment("120", "20", "0", "0");
    QTest::newRow("addressee name") << usual << "QRINTEST1" << 180 << 220;
    QTest::newRow("addressee second line") << usual << "QRINTEST2" << 180 << 240;
    QTest::newRow("addressee street") << usual << "QRVIADEST" << 180 << 260;
    QTest::newRow("addressee postal code") << usual << "QRCAPDEST" << 30 << 280;
    QTest::newRow("addressee city") << usual << "QRCITTADEST" << 180 << 280;
    QTest::newRow("addressee province") << usual << "QRPROV" << 180 << 280;
    QTest::newRow("sender first line") << usual << "QRMITT1" << 24 << 3;
    QTest::newRow("sender second line stays") << usual << "QRMITT2" << 28 << 46;
    QTest::newRow("sender street") << usual << "QRVIA" << 24 << 23;
    QTest::newRow("sender code") << usual << "QRCAP1" << 24 << 43;
    QTest::newRow("sender town") << usual << "QRLOCAL" << 24 << 43;
    const AlignmentSettings negative = alignment("-150", "-20", "-10", "-30");
    QTest::newRow("negative addressee") << negative << "QRINTEST1" << 140 << -50;
    QTest::newRow("negative postal code") << negative << "QRCAPDEST" << -10 << 10;
    QTest::newRow("negative sender") << negative << "QRCAP1" << -6 << 33;
    QTest::newRow("hexadecimal and sign")
        << alignment("$10", "0x20", "+5", " 7") << "QRVIA" << 31 << 28;
}

void TestEnvelopePrintCommand::positions()
{
    QFETCH(AlignmentSettings, values);
    QFETCH(QString, label);
    QFETCH(int, left);
    QFETCH(int, top);
    TQRFM form;
    PositionEnvelopeLabels(form, values);
    QCOMPARE(form.label(labelNamed(label)).left, qreal(left));
    QCOMPARE(form.label(labelNamed(label)).top, qreal(top));
}

void TestEnvelopePrintCommand::badAlignmentValue_data()
{
    QTest::addColumn<AlignmentSettings>("values");
    QTest::addColumn<QString>("badText");
    // Where QRINTEST1 and QRMITT1 stand afterwards: only the steps before the bad value ran.
    QTest::addColumn<QPoint>("addressee");
    QTest::addColumn<QPoint>("sender");
    QTest::newRow("missing key in Edit1") << alignment("default value", "20", "0", "0")
                                          << "default value" << QPoint(424, 315) << QPoint(28, 29);
    QTest::newRow("empty Edit2") << alignment("120", "", "0", "0") << "" << QPoint(424, 220)
                                 << QPoint(28, 29);
    QTest::newRow("trailing blank in Edit3")
        << alignment("120", "20", "5 ", "0") << "5 " << QPoint(180, 220) << QPoint(28, 29);
    QTest::newRow("out of range Edit4") << alignment("120", "20", "0", "2147483648") << "2147483648"
                                        << QPoint(180, 220) << QPoint(28, 3);
}

void TestEnvelopePrintCommand::badAlignmentValue()
{
    QFETCH(AlignmentSettings, values);
    QFETCH(QString, badText);
    QFETCH(QPoint, addressee);
    QFETCH(QPoint, sender);
    TQRFM form;
    FillEnvelopeCaptions(form, sampleAddress());
    try {
        PositionEnvelopeLabels(form, values);
        QFAIL("no ConversionError");
    } catch (const ConversionError &error) {
        QCOMPARE(error.source(), ConversionError::Source::AlignmentValue);
        QCOMPARE(error.text(), badText);
    }
    const EnvelopeLabel &name = form.label(Label::QRINTEST1);
    const EnvelopeLabel &mitt = form.label(Label::QRMITT1);
    QCOMPARE(QPointF(name.left, name.top), QPointF(addressee));
    QCOMPARE(QPointF(mitt.left, mitt.top), QPointF(sender));
    QCOMPARE(name.text, QStringLiteral("Ditta Rossi"));
}

QTEST_MAIN(TestEnvelopePrintCommand)
#include "tst_envelopeprintcommand.moc"

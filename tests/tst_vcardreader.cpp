// The vCard reader: versions 2.1, 3.0 and 4.0, folded lines, escapes, quoted-printable values in
// their character set, which address a card gives, several cards; and the program's own cards.

#include "exchange/VCardReader.h"

#include <QtTest>

namespace {

// The addressee's six fields of a card, in the fields' order, joined by "|".
QString addressee(const AddressFields &fields)
{
    QStringList texts;
    for (Field field : {Field::INTEST1, Field::INTEST2, Field::VIADEST, Field::CAPDEST,
                        Field::CITTADEST, Field::PROV})
        texts.append(fields[field]);
    return texts.join(u'|');
}

} // namespace

class TestVCardReader : public QObject
{
    Q_OBJECT

private slots:
    void card_data();
    void card();
    void severalCards();
    void ownCardRoundTrip_data();
    void ownCardRoundTrip();
    void ownCardIsFoldedAndEscaped();
    void ownSenderRewrittenByVobject();
};

void TestVCardReader::card_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fields");
    QTest::newRow("4.0, FN, ORG, work address")
        << "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Mario Rossi\r\nORG:Rossi S.r.l.;Vendite\r\n"
           "ADR;TYPE=home:;;Via Casa 1;Roma;RM;00100;Italia\r\n"
           "ADR;TYPE=work:;;Via Ufficio 2;Milano;MI;20100;Italia\r\nEND:VCARD\r\n"
        << "Mario Rossi|Rossi S.r.l.|Via Ufficio 2|20100|Milano|MI";
    QTest::newRow("4.0, PREF parameter chooses the address")
        << "BEGIN:VCARD\nVERSION:4.0\nFN:A\nADR:;;Prima 1;X;;11111;\n"
           "ADR;PREF=1:;;Seconda 2;Y;;22222;\nEND:VCARD\n"
        << "A||Seconda 2|22222|Y|";
    QTest::newRow("no typed address: the first")
        << "BEGIN:VCARD\nVERSION:3.0\nFN:A\nADR;TYPE=home:;;Prima 1;X;;11111;\n"
           "ADR;TYPE=home:;;Seconda 2;Y;;22222;\nEND:VCARD\n"
        << "A||Prima 1|11111|X|";
    QTest::newRow("3.0, folded lines and escapes")
        << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Bianchi;Luca;;;\r\nFN:Luca\r\n  Bianchi\r\n"
           "ORG:Bar\\, Tabacchi\\; Lotto\r\n"
           "ADR;TYPE=WORK,PREF:;;Via Po\\, 1\\nScala B;To\r\n rino;TO;10100;\r\nEND:VCARD\r\n"
        << "Luca Bianchi|Bar, Tabacchi; Lotto|Via Po, 1 Scala B|10100|Torino|TO";
    QTest::newRow("3.0, quoted type list")
        << "BEGIN:VCARD\nVERSION:3.0\nFN:A\nADR:;;Prima;X;;11111;\n"
           "ADR;TYPE=\"home,work\":;;Lavoro;Y;;22222;\nEND:VCARD\n"
        << "A||Lavoro|22222|Y|";
    QTest::newRow("N alone makes the name, given name first")
        << "BEGIN:VCARD\nVERSION:3.0\nN:Verdi;Anna;Maria;Dott.;\nEND:VCARD\n"
        << "Anna Maria Verdi|||||";
    QTest::newRow("a company card: FN the same as ORG")
        << "BEGIN:VCARD\nVERSION:4.0\nFN:Ditta Srl\nORG:Ditta Srl\nEND:VCARD\n"
        << "Ditta Srl|||||";
    QTest::newRow("a street of several values")
        << "BEGIN:VCARD\nVERSION:4.0\nFN:A\nADR:;;Via Po 1,Scala B;X;;11111;\nEND:VCARD\n"
        << "A||Via Po 1, Scala B|11111|X|";
    QTest::newRow("2.1, quoted-printable in UTF-8 with a soft break")
        << "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:N=C3=A8ri;"
           "Nicol=\r\n"
           "=C3=B2\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Nicol=C3=B2 N=C3=A8ri\r\n"
           "ADR;WORK;CHARSET=UTF-8;QUOTED-PRINTABLE:;;Via Libert=C3=A0 3;Citt=C3=A0;;=\r\n"
           "12345;\r\nEND:VCARD\r\n"
        << "Nicolò Nèri||Via Libertà 3|12345|Città|";
    QTest::newRow("2.1, quoted-printable in Latin-1")
        << "BEGIN:VCARD\nVERSION:2.1\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Forl=EC\n"
           "END:VCARD\n"
        << "Forlì|||||";
    QTest::newRow("2.1, a folded line keeps its blank")
        << "BEGIN:VCARD\nVERSION:2.1\nFN:Mario\n Rossi\nEND:VCARD\n"
        << "Mario Rossi|||||";
    QTest::newRow("grouped properties and lower case")
        << "begin:vcard\nversion:3.0\nitem1.fn:A\nitem2.adr;type=work:;;Via 1;Z;;33333;\n"
           "end:vcard\n"
        << "A||Via 1|33333|Z|";
    QTest::newRow("CR alone ends a line, as old Macs wrote")
        << "BEGIN:VCARD\rVERSION:3.0\rFN:Luca\r  Bianchi\r"
           "ADR;TYPE=WORK:;;Via Po 1;Torino;TO;10100;\rEND:VCARD\r"
        << "Luca Bianchi||Via Po 1|10100|Torino|TO";
    QTest::newRow("a card nested in another keeps the outer card's address")
        << "BEGIN:VCARD\nVERSION:2.1\nFN:Capo\nAGENT:\nBEGIN:VCARD\nVERSION:2.1\n"
           "FN:Segretaria\nADR;WORK:;;Via Interna 9;Roma;;00100;\nEND:VCARD\n"
           "ADR;WORK:;;Via Esterna 1;Milano;MI;20100;\nEND:VCARD\n"
        << "Capo||Via Esterna 1|20100|Milano|MI";
    // Python's vobject writes the program's own card again with the semicolons of its X-
    // properties escaped: the name lines come from FN and ORG.
    QTest::newRow("the program's card rewritten by vobject")
        << "BEGIN:VCARD\r\nVERSION:4.0\r\nADR;TYPE=work:;;Via Po 1;Torino;TO;10100;\r\n"
           "FN:Mario Rossi\r\nORG:Ufficio acquisti\r\n"
           "X-PLINARO-NAME:Mario Rossi\\;Ufficio acquisti\r\nEND:VCARD\r\n"
        << "Mario Rossi|Ufficio acquisti|Via Po 1|10100|Torino|TO";
    QTest::newRow("a card never ended is read as far as it goes")
        << "BEGIN:VCARD\nVERSION:3.0\nFN:Ultimo\n"
        << "Ultimo|||||";
}

void TestVCardReader::card()
{
    QFETCH(QString, text);
    QFETCH(QString, fields);
    const std::vector<VCard::Card> cards = VCard::read(text);
    QCOMPARE(cards.size(), std::size_t(1));
    QCOMPARE(addressee(cards[0].fields), fields);
    QVERIFY(!cards[0].hasSender);
}

void TestVCardReader::severalCards()
{
    const QString text = QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nFN:Uno\nEND:VCARD\n"
                                        "garbage line\n\nBEGIN:VCARD\nVERSION:4.0\nFN:Due\n"
                                        "END:VCARD\nBEGIN:VCARD\nVERSION:2.1\nFN:Tre\nEND:VCARD\n");
    const std::vector<VCard::Card> cards = VCard::read(text);
    QCOMPARE(cards.size(), std::size_t(3));
    QCOMPARE(cards[0].fields[Field::INTEST1], u"Uno");
    QCOMPARE(cards[1].fields[Field::INTEST1], u"Due");
    QCOMPARE(cards[2].fields[Field::INTEST1], u"Tre");
    QCOMPARE(cards[0].line, 1);
    QCOMPARE(cards[1].line, 7);
    QCOMPARE(cards[2].line, 11);
}

void TestVCardReader::ownCardRoundTrip_data()
{
    QTest::addColumn<AddressFields>("fields");
    AddressFields plain;
    plain[Field::INTEST1] = QStringLiteral("Mario Rossi");
    plain[Field::INTEST2] = QStringLiteral("Rossi & Figli");
    plain[Field::VIADEST] = QStringLiteral("Via Po, 1; scala B");
    plain[Field::CAPDEST] = QStringLiteral("10100");
    plain[Field::CITTADEST] = QStringLiteral("Torino");
    plain[Field::PROV] = QStringLiteral("TO");
    plain[Field::MITT1] = QStringLiteral("Ditta \\ Bianchi");
    plain[Field::MITT2] = QStringLiteral("€ ufficio");
    plain[Field::VIA] = QStringLiteral("Corso Francia 3");
    plain[Field::CAP] = QStringLiteral("10138");
    plain[Field::LOCAL] = QStringLiteral("Torino");
    QTest::newRow("every field, separators and a backslash") << plain;
    AddressFields secondLineOnly;
    secondLineOnly[Field::INTEST2] = QStringLiteral("Solo la ditta");
    QTest::newRow("second name line alone") << secondLineOnly;
    AddressFields blanks;
    blanks[Field::INTEST1] = QStringLiteral(" spazi  intorno ");
    blanks[Field::LOCAL] = QStringLiteral("Là ");
    QTest::newRow("blanks around the texts kept") << blanks;
    AddressFields sameNames;
    sameNames[Field::INTEST1] = QStringLiteral("Ditta");
    sameNames[Field::INTEST2] = QStringLiteral("Ditta");
    QTest::newRow("the same text on both name lines") << sameNames;
}

void TestVCardReader::ownCardRoundTrip()
{
    QFETCH(AddressFields, fields);
    const std::vector<VCard::Card> cards = VCard::read(QString::fromUtf8(VCard::cardOf(fields)));
    QCOMPARE(cards.size(), std::size_t(1));
    QCOMPARE(cards[0].fields.texts, fields.texts);
    QVERIFY(cards[0].hasSender);
}

void TestVCardReader::ownCardIsFoldedAndEscaped()
{
    AddressFields fields;
    fields[Field::INTEST1] = QString(40, QChar(u'à'));
    fields[Field::INTEST2] = QStringLiteral("a,b;c\\d");
    const QByteArray card = VCard::cardOf(fields);
    // 3 bytes of "FN:" and 36 letters of two bytes fill the first line; the blank and the rest
    // of the letters the next.
    QVERIFY(card.startsWith("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:" + QString(36, QChar(u'à')).toUtf8()
                            + "\r\n " + QString(4, QChar(u'à')).toUtf8() + "\r\n"));
    QVERIFY(card.contains("ORG:a\\,b\\;c\\\\d\r\n"));
    for (const QByteArray &line : card.split('\n')) {
        QVERIFY2(line.size() <= 76, line.constData()); // 75 and the CR
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(line);
        QVERIFY2(!utf8.hasError(), line.constData()); // never folded inside a letter
    }
    QVERIFY(card.endsWith("END:VCARD\r\n"));
}

// The sender has no standard property: its five parts come back from the escaped value.
void TestVCardReader::ownSenderRewrittenByVobject()
{
    const std::vector<VCard::Card> cards = VCard::read(QStringLiteral(
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\r\n"
        "X-PLINARO-SENDER:Studio Neri\\;\\;Corso Francia 2\\;10138\\;Torino\r\nEND:VCARD\r\n"));
    QCOMPARE(cards.size(), std::size_t(1));
    QVERIFY(cards[0].hasSender);
    QCOMPARE(cards[0].fields[Field::MITT1], u"Studio Neri");
    QCOMPARE(cards[0].fields[Field::MITT2], u"");
    QCOMPARE(cards[0].fields[Field::VIA], u"Corso Francia 2");
    QCOMPARE(cards[0].fields[Field::CAP], u"10138");
    QCOMPARE(cards[0].fields[Field::LOCAL], u"Torino");
}

QTEST_GUILESS_MAIN(TestVCardReader)
#include "tst_vcardreader.moc"

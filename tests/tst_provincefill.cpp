// A town typed into CITTADEST fills an empty PROV with its sigla when the box is left, as the
// user meets it in the window: typed, then Tab.
#include "MainUFixture.h"

class TestProvinceFill : public QObject
{
    Q_OBJECT

private slots:
    void townFillsAnEmptyProvince_data();
    void townFillsAnEmptyProvince();
    void filledBeforeSalvaStoresIt();
};

void TestProvinceFill::townFillsAnEmptyProvince_data()
{
    QTest::addColumn<QString>("town");
    QTest::addColumn<QString>("typedProvince");
    QTest::addColumn<QString>("province");

    QTest::newRow("a municipality") << "Forlì"
                                    << ""
                                    << "FC";
    QTest::newRow("typed in capitals, accent left out") << "FORLI"
                                                        << ""
                                                        << "FC";
    QTest::newRow("its name in German") << "Bozen"
                                        << ""
                                        << "BZ";
    QTest::newRow("a province typed is kept") << "Milano"
                                              << "XX"
                                              << "XX";
    QTest::newRow("a municipality in two provinces") << "Samone"
                                                     << ""
                                                     << "";
    QTest::newRow("not a municipality") << "8001 Zürich"
                                        << ""
                                        << "";
}

void TestProvinceFill::townFillsAnEmptyProvince()
{
    QFETCH(QString, town);
    QFETCH(QString, typedProvince);
    QFETCH(QString, province);
    MainWindowFixture f;
    f.box(Field::PROV)->setText(typedProvince);
    f.box(Field::CITTADEST)->setFocus();
    MainWindowFixture::type(f.box(Field::CITTADEST), town);
    QCOMPARE(f.box(Field::PROV)->text(), typedProvince); // not while typing
    QTest::keyClick(f.box(Field::CITTADEST), Qt::Key_Tab);
    QCOMPARE(f.box(Field::PROV)->text(), province);
    QCOMPARE(f.box(Field::CITTADEST)->text(), town);
}

void TestProvinceFill::filledBeforeSalvaStoresIt()
{
    MainWindowFixture f;
    f.box(Field::INTEST1)->setText(QStringLiteral("Mario Rossi"));
    f.box(Field::CITTADEST)->setFocus();
    MainWindowFixture::type(f.box(Field::CITTADEST), QStringLiteral("Sesto San Giovanni"));
    f.click(QStringLiteral("SalvaBtn")); // the click takes the focus from the box first
    const AddressFields stored = storedPair(0);
    QCOMPARE(stored[Field::CITTADEST], u"Sesto San Giovanni");
    QCOMPARE(stored[Field::PROV], u"MI");
}

QTEST_MAIN(TestProvinceFill)
#include "tst_provincefill.moc"

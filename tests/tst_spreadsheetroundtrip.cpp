// The export opened and saved again by LibreOffice Calc with its default CSV options for the file
// (semicolon, UTF-8): Calc reads "00184" as the number 184 and saves it so, runs formulas and
// quotes every text; importing what it saved stores every record again, byte for byte.

#include "WriterRecords.h"
#include "archive/ArchiveCommands.h"
#include "exchange/AddressExport.h"
#include "exchange/AddressImport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

QList<QByteArray> livePairs(const AddressArchive &archive)
{
    QList<QByteArray> pairs;
    const int start = layoutOf(Field::INTEST1).offset;
    archive.scan([&](qint64, const char *record) {
        if (!AddressRecord::isDeletedMark(record))
            pairs.append(QByteArray(record + start, AddressRecord::kSize - start));
    });
    return pairs;
}

// Pairs as people keep them, with what a spreadsheet changes unless the export guards it.
std::vector<AddressFields> spreadsheetPairs()
{
    std::vector<AddressFields> pairs;
    const QStringList codes = {"00184", "00010", "01100", "10138", "09100", "8001", "12", ""};
    for (int i = 0; i < 400; ++i) {
        AddressFields fields = WriterRecords::fieldsFor(QStringLiteral("Cliente"), i);
        fields[Field::CAPDEST] = codes[i % codes.size()];
        fields[Field::CAP] = codes[(i / 8) % codes.size()];
        pairs.push_back(fields);
    }
    AddressFields formulas = pairs.front();
    formulas[Field::INTEST1] = QStringLiteral("=SOMMA(A1:A3)");
    formulas[Field::INTEST2] = QStringLiteral("+39 011 555 1234");
    formulas[Field::VIADEST] = QStringLiteral("-1 piano, \"scala B\"; int. 4");
    formulas[Field::CITTADEST] = QStringLiteral("@casa");
    pairs.push_back(formulas);
    return pairs;
}

} // namespace

class TestSpreadsheetRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void everyRecordComesBackFromCalc();
};

void TestSpreadsheetRoundTrip::everyRecordComesBackFromCalc()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed (libreoffice-calc-nogui)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    AddressArchive source(dir.filePath(QStringLiteral("origine.salvi")));
    source.open();
    ArchiveCommands commands(source);
    for (const AddressFields &fields : spreadsheetPairs())
        commands.save(fields);
    const QString exported = dir.filePath(QStringLiteral("indirizzi.csv"));
    QCOMPARE(AddressExport::writeAll(source, exported, {}), int(spreadsheetPairs().size()));

    QProcess calc;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("DISPLAY"));
    calc.setProcessEnvironment(environment);
    calc.setProcessChannelMode(QProcess::MergedChannels);
    calc.start(soffice,
               {QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:59,34,76,1"),
                QStringLiteral("--convert-to"),
                QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1"),
                QStringLiteral("--outdir"), dir.filePath(QStringLiteral("calc")), exported});
    QVERIFY(calc.waitForFinished(90000));
    const QString saved = dir.filePath(QStringLiteral("calc/indirizzi.csv"));
    QVERIFY2(QFileInfo::exists(saved), calc.readAll().constData());
    QFile savedFile(saved);
    QVERIFY(savedFile.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = savedFile.readAll();
    QVERIFY2(savedBytes.contains(";184;"), "Calc kept the leading zeros: the test shows nothing");

    AddressArchive target(dir.filePath(QStringLiteral("indir.salvi")));
    target.open();
    const ImportOutcome outcome = importRows(target, ImportSource::load(saved).rows({}));
    QCOMPARE(outcome.skipped.size(), std::size_t(0));
    QCOMPARE(livePairs(target), livePairs(source));
    QVERIFY(!outcome.completed.empty());
}

QTEST_GUILESS_MAIN(TestSpreadsheetRoundTrip)
#include "tst_spreadsheetroundtrip.moc"

// Importing into the archive and exporting from it: each reason a row is skipped, rows stored as
// SALVA stores them, the record limit and a full disk leaving the archive as it was, export then
// import giving back the same records, and the export's own bytes.

#include "DiskLimits.h"
#include "FileBytes.h"
#include "ImportFiles.h"
#include "NoSpace.h"
#include "WorkingFolder.h"
#include "WriterRecords.h"
#include "archive/ArchiveCommands.h"
#include "exchange/AddressExport.h"
#include "exchange/AddressImport.h"
#include "exchange/ExchangeError.h"

#include "common/Cp1252.h"

#include <QStringEncoder>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kArchive = QStringLiteral("indir.salvi");
const QString kHeader = QStringLiteral("Destinatario;Destinatario riga 2;Via;CAP;Città;Provincia;"
                                       "Mittente;Mittente riga 2;Via mittente;CAP mittente;"
                                       "Località mittente\n");

ImportOutcome importText(AddressArchive &archive, const QString &text,
                         const QString &name = "a.csv")
{
    const ImportSource source = importFile(text.toUtf8(), name);
    return importRows(archive, source.rows({}));
}

// A record's address pair as stored, from the first name line to the end: what an export and an
// import must give back byte for byte (the RecordNumber follows the place in the archive).
QByteArray pairBytes(const AddressRecord &record)
{
    const int start = layoutOf(Field::INTEST1).offset;
    return QByteArray(record.data() + start, AddressRecord::kSize - start);
}

QList<QByteArray> livePairs(const AddressArchive &archive)
{
    QList<QByteArray> pairs;
    AddressRecord record;
    for (qint64 i = 0; i < archive.count(); ++i) {
        archive.readAt(i, record);
        if (!AddressRecord::isDeletedMark(record.data()))
            pairs.append(pairBytes(record));
    }
    return pairs;
}

AddressFields pair(const QString &name, const QString &street = QStringLiteral("Via Po 1"))
{
    AddressFields fields;
    fields[Field::INTEST1] = name;
    fields[Field::VIADEST] = street;
    fields[Field::CAPDEST] = QStringLiteral("10100");
    return fields;
}

// Pairs that a spreadsheet or an address book would change unless the export guards them.
std::vector<AddressFields> trickyPairs()
{
    std::vector<AddressFields> pairs;
    pairs.push_back(WriterRecords::fieldsFor(QStringLiteral("Città"), 7)); // a field at capacity
    AddressFields formulas = pair(QStringLiteral("=SOMMA(A1:A3)"), QStringLiteral("-1 piano"));
    formulas[Field::INTEST2] = QStringLiteral("+39 011 555");
    formulas[Field::CITTADEST] = QStringLiteral("@casa");
    formulas[Field::PROV] = QStringLiteral("'virgolette'");
    pairs.push_back(formulas);
    AddressFields quotes = pair(QStringLiteral("Bar \"Sport\"; Tabacchi"));
    quotes[Field::INTEST2] = QStringLiteral("a, b; c \\ d");
    quotes[Field::MITT1] = QStringLiteral(" spazi intorno ");
    quotes[Field::LOCAL] = QStringLiteral("€ ‰ Œ ž");
    pairs.push_back(quotes);
    AddressFields secondLine;
    secondLine[Field::INTEST2] = QStringLiteral("Solo la seconda riga");
    pairs.push_back(secondLine);
    // Postal codes SALVA takes that are not five digits: a Swiss one, a sender's of two.
    AddressFields shortCodes = pair(QStringLiteral("Zurigo"));
    shortCodes[Field::CAPDEST] = QStringLiteral("8001");
    shortCodes[Field::CAP] = QStringLiteral("12");
    pairs.push_back(shortCodes);
    AddressFields rome = pair(QStringLiteral("Roma"));
    rome[Field::CAPDEST] = QStringLiteral("00184");
    pairs.push_back(rome);
    return pairs;
}

// Imports under a file-size limit in a child process, so the limit stays in the child. Gives 0
// when the import stored its rows, the error's code for a no-space error, 255 for any other.
int importUnderSizeLimit(rlim_t limitBytes, const QString &csv)
{
    return exitCodeUnderSizeLimit(limitBytes, [&csv] {
        AddressArchive archive;
        try {
            archive.open();
            importRows(archive, ImportSource::load(csv).rows({}));
            return 0;
        } catch (const ArchiveError &error) {
            return isNoSpace(error) ? error.code() : 255;
        }
    });
}

} // namespace

class TestAddressImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void skippedRows_data();
    void skippedRows();
    void rowsStoredAsSalvaStoresThem();
    void postalCodesFromASpreadsheet_data();
    void postalCodesFromASpreadsheet();
    void recordLimitCheckedBeforeWriting();
    void failureHalfWayLeavesTheArchive_data();
    void failureHalfWayLeavesTheArchive();
    void roundTrip_data();
    void roundTrip();
    void csvExportBytes();
    void exportOfSelectedLines();
    void exportThatCannotBeWritten();
    void senderOfTheLastLiveRecord();
    void largeTableReadInParts_data();
    void largeTableReadInParts();

private:
    std::unique_ptr<WorkingFolder> m_dir;
};

void TestAddressImport::init()
{
    m_dir = std::make_unique<WorkingFolder>();
}

void TestAddressImport::cleanup()
{
    m_dir.reset();
}

void TestAddressImport::skippedRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("reason"); // -1: stored
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("character");
    using R = RowProblem::Reason;
    const QString name40(40, QChar(u'n'));
    QTest::newRow("a name at its capacity is stored")
        << name40 + ";;;;;;;;;;" << -1 << Field::DeletedMark << QString();
    QTest::newRow("a name over its capacity")
        << name40 + "x;;;;;;;;;;" << int(R::TooLong) << Field::INTEST1 << QString();
    QTest::newRow("a province over its capacity") << "A;;;;;" + QString(35, QChar(u'p')) + ";;;;;"
                                                  << int(R::TooLong) << Field::PROV << QString();
    QTest::newRow("a letter the code page lacks")
        << "A;;Ulica Łódzka;;;;;;;;" << int(R::Unencodable) << Field::VIADEST << "Ł";
    QTest::newRow("a character outside the basic plane, whole")
        << "A;;;;;;Io 😀;;;;" << int(R::Unencodable) << Field::MITT1 << "😀";
    QTest::newRow("an accent the code page holds only composed is stored")
        << QStringLiteral("Nicol") + QChar(u'ò') + ";;;;;;;;;;" << -1 << Field::DeletedMark
        << QString();
    QTest::newRow("a postal code of two digits")
        << "A;;;10;;;;;;;" << int(R::BadPostalCode) << Field::CAPDEST << QString();
    QTest::newRow("a postal code with a letter")
        << "A;;;1010A;;;;;;;" << int(R::BadPostalCode) << Field::CAPDEST << QString();
    QTest::newRow("the sender's postal code of six digits")
        << "A;;;;;;;;;101000;" << int(R::TooLong) << Field::CAP << QString();
    QTest::newRow("the sender's postal code with a blank")
        << "A;;;;;;;;;1010 ;" << int(R::BadPostalCode) << Field::CAP << QString();
    QTest::newRow("no postal code is stored")
        << "A;;;;;;;;;;" << -1 << Field::DeletedMark << QString();
    QTest::newRow("neither name line")
        << ";;Via Po 1;10100;Torino;;;;;;" << int(R::NoName) << Field::INTEST1 << QString();
    QTest::newRow("name lines of blanks alone")
        << "  ;  ;Via Po 1;;;;;;;;" << int(R::NoName) << Field::INTEST1 << QString();
    QTest::newRow("the second name line alone is stored")
        << ";Ditta;;;;;;;;;" << -1 << Field::DeletedMark << QString();
    QTest::newRow("the same pair as a live record")
        << "Vivo;;Via 1;10100;;;;;;;" << int(R::Duplicate) << Field::DeletedMark << QString();
    QTest::newRow("the same pair as a deleted record is stored")
        << "Cancellato;;Via 2;10100;;;;;;;" << -1 << Field::DeletedMark << QString();
}

void TestAddressImport::skippedRows()
{
    QFETCH(QString, row);
    QFETCH(int, reason);
    QFETCH(Field, field);
    QFETCH(QString, character);
    AddressArchive archive;
    archive.open();
    ArchiveCommands commands(archive);
    AddressFields live = pair(QStringLiteral("Vivo"), QStringLiteral("Via 1"));
    commands.save(live);
    commands.save(pair(QStringLiteral("Cancellato"), QStringLiteral("Via 2")));
    AddressRecord deleted;
    archive.markDeleted(1, deleted);
    const QByteArray before = fileBytes();

    // The row under test comes between two good ones, so its line number shows.
    const QString text = kHeader + "Primo;;;;;;;;;;\n" + row + "\nUltimo;;;;;;;;;;\n";
    const ImportOutcome outcome = importText(archive, text);
    QCOMPARE(outcome.read, 3);
    if (reason < 0) {
        QVERIFY(outcome.skipped.empty());
        QCOMPARE(outcome.stored, 3);
        QCOMPARE(archive.count(), 5);
        return;
    }
    QCOMPARE(outcome.stored, 2);
    QCOMPARE(outcome.skipped.size(), std::size_t(1));
    QCOMPARE(outcome.skipped[0].line, 3);
    QCOMPARE(int(outcome.skipped[0].problem.reason), reason);
    QCOMPARE(outcome.skipped[0].problem.field, field);
    QCOMPARE(outcome.skipped[0].problem.character, character);
    // The file holds what it held and the two good rows after it: nothing cut, nothing as "?".
    QCOMPARE(archive.count(), 4);
    QCOMPARE(fileBytes().left(before.size()), before);
    AddressRecord record;
    archive.readAt(2, record);
    QCOMPARE(record.text(Field::INTEST1), u"Primo");
    archive.readAt(3, record);
    QCOMPARE(record.text(Field::INTEST1), u"Ultimo");
}

void TestAddressImport::postalCodesFromASpreadsheet_data()
{
    QTest::addColumn<QString>("addressee"); // CAPDEST as the CSV holds it
    QTest::addColumn<QString>("sender"); // CAP
    QTest::addColumn<QString>("storedAddressee"); // empty with storedSender: skipped
    QTest::addColumn<QString>("storedSender");
    QTest::addColumn<QStringList>("completed"); // ExchangeTexts-free: field written completed
    QTest::newRow("five digits") << "00184"
                                 << "10138"
                                 << "00184"
                                 << "10138" << QStringList();
    QTest::newRow("Rome's CAP read as a number") << "184"
                                                 << ""
                                                 << "00184"
                                                 << "" << QStringList {"CAPDEST 184 00184"};
    QTest::newRow("four digits") << "1010"
                                 << ""
                                 << "01010"
                                 << "" << QStringList {"CAPDEST 1010 01010"};
    QTest::newRow("the sender's too") << ""
                                      << "6100"
                                      << ""
                                      << "06100" << QStringList {"CAP 6100 06100"};
    QTest::newRow("both") << "184"
                          << "121"
                          << "00184"
                          << "00121" << QStringList {"CAPDEST 184 00184", "CAP 121 00121"};
    // The program's own export marks a code SALVA took that is not five digits.
    QTest::newRow("a Swiss code the export marked") << "'8001"
                                                    << ""
                                                    << "8001"
                                                    << "" << QStringList();
    QTest::newRow("two digits the export marked") << "'12"
                                                  << "'7"
                                                  << "12"
                                                  << "7" << QStringList();
    QTest::newRow("two digits from elsewhere") << "12"
                                               << ""
                                               << ""
                                               << "" << QStringList();
    QTest::newRow("an apostrophe before letters") << "'AB12"
                                                  << ""
                                                  << ""
                                                  << "" << QStringList();
}

void TestAddressImport::postalCodesFromASpreadsheet()
{
    QFETCH(QString, addressee);
    QFETCH(QString, sender);
    QFETCH(QString, storedAddressee);
    QFETCH(QString, storedSender);
    QFETCH(QStringList, completed);
    AddressArchive archive;
    archive.open();
    const ImportOutcome outcome
        = importText(archive, kHeader + QStringLiteral("A;;;%1;;;;;;%2;\n").arg(addressee, sender));
    const bool stored = !storedAddressee.isEmpty() || !storedSender.isEmpty()
        || (addressee.isEmpty() && sender.isEmpty());
    QCOMPARE(outcome.stored, stored ? 1 : 0);
    QStringList told;
    for (const CompletedRow &row : outcome.completed) {
        QCOMPARE(row.line, 2);
        told.append(QStringLiteral("%1 %2 %3")
                        .arg(row.code.field == Field::CAP ? "CAP" : "CAPDEST", row.code.written,
                             row.code.completed));
    }
    QCOMPARE(told, completed);
    if (!stored) {
        QCOMPARE(outcome.skipped.size(), std::size_t(1));
        QCOMPARE(outcome.skipped[0].problem.reason, RowProblem::Reason::BadPostalCode);
        return;
    }
    AddressRecord record;
    archive.readAt(0, record);
    QCOMPARE(record.text(Field::CAPDEST), storedAddressee);
    QCOMPARE(record.text(Field::CAP), storedSender);
}

void TestAddressImport::rowsStoredAsSalvaStoresThem()
{
    AddressArchive archive;
    archive.open();
    ArchiveCommands(archive).save(pair(QStringLiteral("Già qui")));
    const AddressFields first = WriterRecords::fieldsFor(QStringLiteral("Uno"), 1);
    const AddressFields second = WriterRecords::fieldsFor(QStringLiteral("Due"), 2);
    // The same row twice in the file is stored once.
    const std::vector<ImportRow> rows
        = {{2, first, {}, {}}, {3, second, {}, {}}, {4, first, {}, {}}};
    const ImportOutcome outcome = importRows(archive, rows);
    QCOMPARE(outcome.stored, 2);
    QCOMPARE(outcome.skipped.size(), std::size_t(1));
    QCOMPARE(outcome.skipped[0].line, 4);
    QCOMPARE(outcome.skipped[0].problem.reason, RowProblem::Reason::Duplicate);
    const QByteArray bytes = fileBytes();
    QCOMPARE(bytes.size(), 3 * AddressRecord::kSize);
    QCOMPARE(bytes.mid(AddressRecord::kSize),
             WriterRecords::savedBytes(1, first) + WriterRecords::savedBytes(2, second));
}

void TestAddressImport::recordLimitCheckedBeforeWriting()
{
    {
        QFile file(kArchive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(AddressArchive::kMaxRecords - 1) * AddressRecord::kSize));
    }
    AddressArchive archive;
    archive.open();
    const std::vector<ImportRow> two
        = {{1, pair(QStringLiteral("A")), {}, {}}, {2, pair("B"), {}, {}}};
    try {
        importRows(archive, two);
        QFAIL("the import went past the limit");
    } catch (const ArchiveError &error) {
        QCOMPARE(error.kind(), ArchiveError::ArchiveFull);
        QCOMPARE(error.overLimit(), qint64(1));
    }
    QCOMPARE(archive.count(), AddressArchive::kMaxRecords - 1);
    // One more fits exactly.
    QCOMPARE(importRows(archive, {two[0]}).stored, 1);
    QCOMPARE(archive.count(), AddressArchive::kMaxRecords);
}

void TestAddressImport::failureHalfWayLeavesTheArchive_data()
{
    QTest::addColumn<qint64>("room"); // bytes the limit leaves after the archive's end
    QTest::newRow("no room at all") << qint64(0);
    QTest::newRow("room for part of a record") << qint64(100);
    QTest::newRow("room for half the rows") << qint64(1500 * AddressRecord::kSize + 17);
}

void TestAddressImport::failureHalfWayLeavesTheArchive()
{
    QFETCH(qint64, room);
    {
        AddressArchive archive;
        archive.open();
        ArchiveCommands commands(archive);
        for (int i = 0; i < 3; ++i)
            commands.save(WriterRecords::fieldsFor(QStringLiteral("Prima"), i));
    }
    const QByteArray before = fileBytes();
    QString csv = kHeader;
    for (int i = 0; i < 3000; ++i)
        csv += QStringLiteral("Riga %1;;Via %1;;;;;;;;\n").arg(i);
    QVERIFY(writeFileBytes(QStringLiteral("righe.csv"), csv.toUtf8()));

    const int code
        = importUnderSizeLimit(rlim_t(before.size() + room), QStringLiteral("righe.csv"));
    QVERIFY2(code == EFBIG || code == ArchiveError::DiskFull, qPrintable(QString::number(code)));
    QCOMPARE(fileBytes(), before);

    // With room again the whole file goes in.
    QCOMPARE(importUnderSizeLimit(RLIM_INFINITY, QStringLiteral("righe.csv")), 0);
    QCOMPARE(fileBytes().size(), before.size() + 3000 * AddressRecord::kSize);
}

void TestAddressImport::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("CSV") << "indirizzi.csv";
    QTest::newRow("vCard") << "indirizzi.vcf";
}

void TestAddressImport::roundTrip()
{
    QFETCH(QString, name);
    AddressArchive source(QStringLiteral("origine.salvi"));
    source.open();
    ArchiveCommands commands(source);
    const std::vector<AddressFields> pairs = trickyPairs();
    for (const AddressFields &fields : pairs)
        commands.save(fields);
    commands.save(pair(QStringLiteral("Cancellato")));
    AddressRecord deleted;
    source.markDeleted(qint64(pairs.size()), deleted);
    commands.save(pair(QStringLiteral("Dopo il cancellato")));
    const int live = int(pairs.size()) + 1;
    QCOMPARE(AddressExport::writeAll(source, name, {}), live);

    AddressArchive target;
    target.open();
    const ImportOutcome outcome = importRows(target, ImportSource::load(name).rows({}));
    QVERIFY(outcome.skipped.empty());
    QCOMPARE(outcome.stored, live);
    QCOMPARE(livePairs(target), livePairs(source));
    // Imported again, every row is a duplicate and nothing is stored.
    const ImportOutcome again = importRows(target, ImportSource::load(name).rows({}));
    QCOMPARE(again.stored, 0);
    QCOMPARE(again.skipped.size(), std::size_t(live));
}

void TestAddressImport::csvExportBytes()
{
    AddressArchive archive;
    archive.open();
    AddressFields fields = pair(QStringLiteral("=1+1"), QStringLiteral("Via \"Po\"; 1"));
    fields[Field::LOCAL] = QStringLiteral("Città");
    ArchiveCommands(archive).save(fields);
    QCOMPARE(AddressExport::writeAll(archive, QStringLiteral("a.csv"), {}), 1);
    const QByteArray expected = "\xEF\xBB\xBF"
        + QStringLiteral("Destinatario;Destinatario riga 2;Via;CAP;Città;Provincia;Mittente;"
                         "Mittente riga 2;Via mittente;CAP mittente;Località mittente\r\n"
                         "'=1+1;;\"Via \"\"Po\"\"; 1\";10100;;;;;;;Città\r\n")
              .toUtf8();
    QCOMPARE(fileBytes(QStringLiteral("a.csv")), expected);
}

void TestAddressImport::exportOfSelectedLines()
{
    AddressArchive archive;
    archive.open();
    ArchiveCommands commands(archive);
    for (const char *name : {"Zero", "Uno", "Due", "Tre"})
        commands.save(pair(QString::fromLatin1(name)));
    QCOMPARE(AddressExport::writeSelected(archive, {3, 1}, QStringLiteral("scelti.vcf"), {}), 2);
    const std::vector<VCard::Card> cards
        = VCard::read(QString::fromUtf8(fileBytes(QStringLiteral("scelti.vcf"))));
    QCOMPARE(cards.size(), std::size_t(2));
    QCOMPARE(cards[0].fields[Field::INTEST1], u"Tre");
    QCOMPARE(cards[1].fields[Field::INTEST1], u"Uno");
}

void TestAddressImport::exportThatCannotBeWritten()
{
    AddressArchive archive;
    archive.open();
    ArchiveCommands(archive).save(pair(QStringLiteral("A")));
    const QString path = QStringLiteral("manca/a.csv");
    try {
        AddressExport::writeAll(archive, path, {});
        QFAIL("the export was written");
    } catch (const ExchangeError &error) {
        QCOMPARE(error.kind(), ExchangeError::Kind::CannotWrite);
        QCOMPARE(error.path(), path);
        QCOMPARE(error.failure(), FileFailure::system(ENOENT));
    }
    QVERIFY(!QFile::exists(path));
}

void TestAddressImport::senderOfTheLastLiveRecord()
{
    AddressArchive archive;
    archive.open();
    QCOMPARE(senderOfLastLiveRecord(archive).texts, AddressFields().texts);
    ArchiveCommands commands(archive);
    commands.save(WriterRecords::fieldsFor(QStringLiteral("A"), 1));
    AddressFields last = WriterRecords::fieldsFor(QStringLiteral("B"), 2);
    last[Field::MITT1] = QStringLiteral("Ultimo mittente");
    commands.save(last);
    commands.save(WriterRecords::fieldsFor(QStringLiteral("C"), 3));
    AddressRecord deleted;
    archive.markDeleted(2, deleted);
    const AddressFields sender = senderOfLastLiveRecord(archive);
    QCOMPARE(sender[Field::MITT1], u"Ultimo mittente");
    QCOMPARE(sender[Field::LOCAL], last[Field::LOCAL]);
    QVERIFY(sender[Field::INTEST1].isEmpty());
}

void TestAddressImport::largeTableReadInParts_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8, LF") << "\n"
                               << "UTF-8";
    QTest::newRow("UTF-8, CR LF") << "\r\n"
                                  << "UTF-8";
    QTest::newRow("UTF-8, CR alone") << "\r"
                                     << "UTF-8";
    QTest::newRow("UTF-16 LE with its mark, CR LF") << "\r\n"
                                                    << "UTF-16LE";
    QTest::newRow("UTF-16 BE without a mark") << "\n"
                                              << "UTF-16BE";
    QTest::newRow("Windows-1252") << "\r\n"
                                  << "Windows-1252";
}

// A table several times the head that the preview reads, its quoted streets running over a line
// break (some of them across the end of a part): read part by part, it stores every row with a
// name, in the file's order and each whole, and names the lines it skips by where they start.
void TestAddressImport::largeTableReadInParts()
{
    QFETCH(QString, lineEnd);
    QFETCH(QString, encoding);
    QString text = QStringLiteral("Nome;Via;CAP;Città") + lineEnd;
    QStringList wanted; // name and street of each row stored
    QList<int> noNameLines;
    int rows = 0;
    int line = 2;
    while (text.size() < 3 * ImportSource::kHeadBytes / 2) {
        const bool quoted = rows % 7 == 0;
        const QString street = quoted
            ? QStringLiteral("\"Via Roma %1%2Scala B\"").arg(rows).arg(lineEnd)
            : QStringLiteral("Via Po %1").arg(rows);
        const QString name
            = rows % 1000 == 999 ? QString() : QStringLiteral("Niccolò %1").arg(rows);
        text += QStringLiteral("%1;%2;10100;Torino").arg(name, street) + lineEnd;
        if (name.isEmpty())
            noNameLines.append(line);
        else // the line break inside the quotes is stored as a blank
            wanted.append(name + u'|'
                          + (quoted ? QStringLiteral("Via Roma %1 Scala B").arg(rows) : street));
        line += quoted ? 2 : 1;
        ++rows;
    }
    text += QStringLiteral("Niccolò 1;Via Po 1;10100;Torino") + lineEnd; // a duplicate at the end
    const int duplicateLine = line;
    QByteArray bytes;
    if (encoding == u"UTF-16LE")
        bytes = QByteArray("\xFF\xFE") + QStringEncoder(QStringConverter::Utf16LE).encode(text);
    else if (encoding == u"UTF-16BE")
        bytes = QStringEncoder(QStringConverter::Utf16BE).encode(text);
    else if (encoding == u"Windows-1252")
        bytes = *Cp1252::encode(text);
    else
        bytes = text.toUtf8();
    const QString path = QDir::current().filePath(QStringLiteral("grande.csv"));
    QVERIFY(writeFileBytes(path, bytes));

    AddressArchive parts(kArchive);
    parts.open();
    const ImportSource source = ImportSource::load(path);
    QVERIFY(!source.holdsWholeFile());
    const ImportOutcome outcome = importRows(parts, source, {});

    QCOMPARE(outcome.read, rows + 1);
    QCOMPARE(outcome.stored, rows - rows / 1000);
    QStringList stored;
    AddressRecord record;
    for (qint64 i = 0; i < parts.count(); ++i) {
        parts.readAt(i, record);
        QCOMPARE(record.text(Field::CAPDEST), u"10100");
        QCOMPARE(record.text(Field::CITTADEST), u"Torino");
        stored.append(record.text(Field::INTEST1) + u'|' + record.text(Field::VIADEST));
    }
    QCOMPARE(stored, wanted);
    QCOMPARE(outcome.skipped.size(), std::size_t(noNameLines.size() + 1));
    for (qsizetype i = 0; i < noNameLines.size(); ++i) {
        QCOMPARE(outcome.skipped[std::size_t(i)].line, noNameLines[i]);
        QCOMPARE(outcome.skipped[std::size_t(i)].problem.reason, RowProblem::Reason::NoName);
    }
    QCOMPARE(outcome.skipped.back().line, duplicateLine);
    QCOMPARE(outcome.skipped.back().problem.reason, RowProblem::Reason::Duplicate);
}

QTEST_GUILESS_MAIN(TestAddressImport)
#include "tst_addressimport.moc"

// plinaro --check as a script runs it on a crafted archive: one line for every live record whose
// addressee breaks the post's rules, with its RecordNumber, name and rule; exit 0 when none does,
// 1 when some do, 2 when the folder or the archive cannot be read.
#include "Addressees.h"
#include "ProgramRuns.h"

#include "archive/ArchiveCommands.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using ProgramRuns::Run;

AddressFields pair(const QStringList &texts)
{
    AddressFields fields = addressee(texts);
    fields[Field::MITT1] = QStringLiteral("Mittente");
    return fields;
}

} // namespace

class TestCheckCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listsTheRecordsThatBreakARule();
    void rightArchiveExitsZero();
    void savedEnvelopeGivesTheBottomStrip();
    void folderWithoutArchive();
    void unreadableFolderOrArchive();

private:
    Run run(const QStringList &arguments);
    void save(const std::vector<AddressFields> &pairs, const std::vector<qint64> &deleted = {});

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCheckCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Indirizzi")));
}

void TestCheckCommand::save(const std::vector<AddressFields> &pairs,
                            const std::vector<qint64> &deleted)
{
    AddressArchive archive(m_dir->filePath(QStringLiteral("Indirizzi/indir.salvi")));
    archive.open();
    ArchiveCommands commands(archive);
    for (const AddressFields &fields : pairs)
        commands.save(fields);
    AddressRecord record;
    for (qint64 index : deleted)
        archive.markDeleted(index, record);
}

Run TestCheckCommand::run(const QStringList &arguments)
{
    return ProgramRuns::run(m_dir->path(), arguments);
}

void TestCheckCommand::listsTheRecordsThatBreakARule()
{
    save(
        {
            pair({"Mario Rossi", "", "Via Roma 1", "20121", "Milano", "MI"}), // 0: right
            pair({"Anna Verdi", "", "Via Po 3", "184", "Roma", "XX"}), // 1: two rules
            pair({"Spett.le", "Bianchi S.r.l.", "", "10121", "Torino", "TO"}), // 2
            pair({"Hans Muster", "", "Bahnhofstrasse 1", "", "8001 Zürich", "Svizzera"}),
            pair({"Cancellata", "", "", "", "", ""}), // 4: deleted, not checked
            pair({"Luca Neri", "c/o Studio Bassi", "Via Dante 2", "20097", "San Donato Milanese",
                  "Provincia di Milano"}), // 5
        },
        {4});

    const Run result = run({QStringLiteral("--check"), QStringLiteral("Indirizzi")});

    QCOMPARE(result.error, QString());
    QCOMPARE(result.output.split(u'\n'),
             (QStringList {
                 "1 Anna Verdi: Il CAP «184» non è di cinque cifre. «XX» non è la sigla di "
                 "una provincia italiana né il nome di uno stato estero.",
                 "2 Spett.le Bianchi S.r.l.: Manca la via del destinatario.",
                 "5 Luca Neri c/o Studio Bassi: La riga «20097 San Donato Milanese Provincia "
                 "di Milano» supera i 44 caratteri che la posta legge. «Provincia di Milano» "
                 "non è la sigla di una provincia italiana né il nome di uno stato estero.",
                 "",
             }));
    QCOMPARE(result.exitCode, 1);
}

void TestCheckCommand::rightArchiveExitsZero()
{
    save({pair({"Mario Rossi", "", "Via Roma 1", "20121", "Milano", "MI"}),
          pair({"Jean Dupont", "", "1 rue de la Paix", "", "75002 Paris", "France"})});
    const Run result = run({QStringLiteral("Indirizzi"), QStringLiteral("--check")});
    QCOMPARE(result.output, QString());
    QCOMPARE(result.error, QString());
    QCOMPARE(result.exitCode, 0);
}

// The offsets saved for a DL envelope take the addressee's last line into the bottom strip: named
// as STAMPA names it; with MAIUSCOLO the line is named as it prints.
void TestCheckCommand::savedEnvelopeGivesTheBottomStrip()
{
    save({pair({"Mario Rossi", "Ufficio acquisti", "Via Roma 1", "20121", "Milano", "MI"})});
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("config/plinaro")));
    QFile ini(m_dir->filePath(QStringLiteral("config/plinaro/Allinea.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[ALLINEA]\r\nEDIT1=95\r\nEDIT2=20\r\nEDIT3=20\r\nEDIT4=20\r\n"
              "[BUSTA]\r\nFORMATO=DL\r\nMAIUSCOLO=SI\r\n");
    ini.close();

    const Run result = run({QStringLiteral("--check"), QStringLiteral("Indirizzi")});

    QCOMPARE(result.error, QString());
    QCOMPARE(result.output,
             "0 Mario Rossi Ufficio acquisti: La riga «20121 MILANO MI» cade nella striscia in "
             "fondo alla busta, che la posta vuole libera.\n");
    QCOMPARE(result.exitCode, 1);
}

void TestCheckCommand::folderWithoutArchive()
{
    const Run result = run({QStringLiteral("--check"), QStringLiteral("Indirizzi")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output, QString());
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Indirizzi/indir.salvi"))));
}

void TestCheckCommand::unreadableFolderOrArchive()
{
    const Run missing = run({QStringLiteral("--check"), QStringLiteral("Manca")});
    QCOMPARE(missing.exitCode, 2);
    QCOMPARE(missing.error, "plinaro: la cartella 'Manca' non esiste\n");

    // An archive that is a folder cannot be opened.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Indirizzi/indir.salvi")));
    const Run broken = run({QStringLiteral("--check"), QStringLiteral("Indirizzi")});
    QCOMPARE(broken.exitCode, 2);
    QVERIFY2(broken.error.startsWith("plinaro: "), qPrintable(broken.error));
    QCOMPARE(broken.output, QString());

    const Run twice = run({QStringLiteral("--check"), QStringLiteral("--import=a.csv")});
    QCOMPARE(twice.exitCode, 2);
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"

// Writes a large archive of varied Italian address pairs for the benchmarks:
//   gen_archive PATH [RECORDS]   (RECORDS defaults to 1,000,000)
// Every record goes through AddressRecord, so its bytes are what the program itself writes.
// About one record in ten is marked deleted, and the file ends in a partial record, as a copy
// interrupted during a save would leave it. The same arguments always give the same bytes.

#include "archive/AddressRecord.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <random>

namespace {

const QStringList kFirstNames = {
    QStringLiteral("Niccolò"),    QStringLiteral("Nicolò"),       QStringLiteral("Giosuè"),
    QStringLiteral("Noè"),        QStringLiteral("Mattia"),       QStringLiteral("Lucia"),
    QStringLiteral("Chiara"),     QStringLiteral("Giovanni"),     QStringLiteral("Francesca"),
    QStringLiteral("Andrea"),     QStringLiteral("Maria Teresa"), QStringLiteral("Salvatore"),
    QStringLiteral("Giuseppe"),   QStringLiteral("Anna"),         QStringLiteral("Raffaele"),
    QStringLiteral("Elisabetta"), QStringLiteral("Piergiorgio"),  QStringLiteral("Rosa"),
};

const QStringList kSurnames = {
    QStringLiteral("Rossi"),     QStringLiteral("Bianchi"),    QStringLiteral("Esposito"),
    QStringLiteral("Donà"),      QStringLiteral("Canè"),       QStringLiteral("Bonfà"),
    QStringLiteral("Forlì"),     QStringLiteral("Colombo"),    QStringLiteral("Ricci"),
    QStringLiteral("D'Angelo"),  QStringLiteral("Mazzà"),      QStringLiteral("Lo Russo"),
    QStringLiteral("Dell'Orto"), QStringLiteral("Pellegrini"), QStringLiteral("Sciacca"),
    QStringLiteral("Falcò"),     QStringLiteral("De Santis"),  QStringLiteral("Cavalli"),
};

const QStringList kTitles = {
    QString(),
    QString(),
    QStringLiteral("Sig. "),
    QStringLiteral("Sig.ra "),
    QStringLiteral("Dott. "),
    QStringLiteral("Avv. "),
    QStringLiteral("Ing. "),
};

const QStringList kSecondLines = {
    QString(),
    QString(),
    QStringLiteral("c/o Caffè Roma S.r.l."),
    QStringLiteral("Società Cooperativa Edilizia"),
    QStringLiteral("Ufficio Qualità"),
    QStringLiteral("Studio Legale Associato"),
    QStringLiteral("Pasticceria Perù"),
};

const QStringList kStreets = {
    QStringLiteral("Via Niccolò Tommaseo"), QStringLiteral("Piazza della Libertà"),
    QStringLiteral("Corso Università"),     QStringLiteral("Viale dell'Unità d'Italia"),
    QStringLiteral("Via XX Settembre"),     QStringLiteral("Via Papa Giovanni XXIII"),
    QStringLiteral("Vicolo Sant'Agnese"),   QStringLiteral("Via Garibaldi"),
    QStringLiteral("Largo Cavour"),         QStringLiteral("Via Nazionale"),
    QStringLiteral("Borgo Santa Lucìa"),    QStringLiteral("Strada Provinciale 12"),
};

struct Town
{
    QString name;
    QString postalCode;
    QString province;
};

const std::vector<Town> kTowns = {
    {QStringLiteral("Forlì"), QStringLiteral("47121"), QStringLiteral("FC")},
    {QStringLiteral("Cefalù"), QStringLiteral("90015"), QStringLiteral("PA")},
    {QStringLiteral("Cantù"), QStringLiteral("22063"), QStringLiteral("CO")},
    {QStringLiteral("Canicattì"), QStringLiteral("92024"), QStringLiteral("AG")},
    {QStringLiteral("Mondovì"), QStringLiteral("12084"), QStringLiteral("CN")},
    {QStringLiteral("Santhià"), QStringLiteral("13048"), QStringLiteral("VC")},
    {QStringLiteral("Torino"), QStringLiteral("10123"), QStringLiteral("TO")},
    {QStringLiteral("Milano"), QStringLiteral("20121"), QStringLiteral("MI")},
    {QStringLiteral("Roma"), QStringLiteral("00185"), QStringLiteral("Roma")},
    {QStringLiteral("Napoli"), QStringLiteral("80133"), QStringLiteral("NA")},
    {QStringLiteral("Reggio nell'Emilia"), QStringLiteral("42121"),
     QStringLiteral("Reggio Emilia")},
    {QStringLiteral("San Donà di Piave"), QStringLiteral("30027"), QStringLiteral("VE")},
};

class PairMaker
{
public:
    AddressFields next()
    {
        AddressFields fields;
        const Town &to = pick(kTowns);
        fields[Field::INTEST1] = pick(kTitles) + pick(kFirstNames) + ' ' + pick(kSurnames);
        fields[Field::INTEST2] = pick(kSecondLines);
        fields[Field::VIADEST] = street();
        fields[Field::CAPDEST] = to.postalCode;
        fields[Field::CITTADEST] = to.name;
        fields[Field::PROV] = to.province;
        const Town &from = pick(kTowns);
        fields[Field::MITT1] = pick(kFirstNames) + ' ' + pick(kSurnames);
        fields[Field::MITT2] = pick(kSecondLines);
        fields[Field::VIA] = street();
        fields[Field::CAP] = from.postalCode;
        fields[Field::LOCAL] = from.name;
        return fields;
    }

    bool oneInTen() { return std::uniform_int_distribution<int>(0, 9)(m_random) == 0; }

private:
    template<typename List> const typename List::value_type &pick(const List &list)
    {
        using Index = typename List::size_type;
        return list[std::uniform_int_distribution<Index>(0, list.size() - 1)(m_random)];
    }

    QString street()
    {
        const int number = std::uniform_int_distribution<int>(1, 240)(m_random);
        return pick(kStreets) + ' ' + QString::number(number);
    }

    std::mt19937 m_random {20261222};
};

bool writeArchive(const QString &path, long records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "gen_archive: cannot write %s\n", qPrintable(path));
        return false;
    }
    constexpr int kRecordsPerWrite = 4096;
    QByteArray pending;
    pending.reserve(kRecordsPerWrite * AddressRecord::kSize);
    PairMaker maker;
    AddressRecord record;
    bool ok = true;
    for (long index = 0; index < records && ok; ++index) {
        record.setText(Field::DeletedMark,
                       maker.oneInTen() ? QStringLiteral("*") : QStringLiteral(" "));
        record.setText(Field::RecordNumber, QString::number(index));
        record.setAddressFields(maker.next());
        pending.append(record.data(), AddressRecord::kSize);
        if (pending.size() >= kRecordsPerWrite * AddressRecord::kSize || index + 1 == records) {
            ok = file.write(pending) == pending.size();
            pending.clear();
        }
    }
    // The first half of one more record: a save cut short by a crash or a full disk.
    record.setText(Field::RecordNumber, QString::number(records));
    ok = ok && file.write(record.data(), AddressRecord::kSize / 2) == AddressRecord::kSize / 2;
    // The last bytes are still in QFile's buffer: a disk that fills up refuses them only here.
    ok = ok && file.flush();
    if (!ok)
        std::fprintf(stderr, "gen_archive: writing %s failed\n", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: gen_archive PATH [RECORDS]\n");
        return 2;
    }
    const long records = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 1000000;
    if (records < 0 || records > 1000000) {
        std::fprintf(stderr, "gen_archive: RECORDS must be 0 to 1000000\n");
        return 2;
    }
    return writeArchive(QString::fromLocal8Bit(argv[1]), records) ? 0 : 1;
}

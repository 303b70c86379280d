#include "PostalNames.h"

#include "GettextCatalog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <array>

namespace {

// The kinds of subdivision that iso_3166-2.json gives an Italian province's sigla under; its
// regions have numeric codes and other kinds.
constexpr std::array<const char *, 5> kProvinceKinds = {
    "Province",
    "Metropolitan city",
    "Free municipal consortium",
    "Decentralized regional entity",
    "Autonomous province",
};

// Siglas in use on Italian addresses that iso-codes 4.15 lacks. Source: ISTAT, "Elenco comuni
// italiani" (the column "Sigla automobilistica") and its list of the provinces that were. AO:
// Valle d'Aosta, which is its own province and which iso-codes lists only as the region IT-23.
// CI, OG, OT, VS: the Sardinian provinces of 2005-2016 (Carbonia-Iglesias, Ogliastra,
// Olbia-Tempio, Medio Campidano), whose siglas many addresses still carry.
constexpr std::array<const char *, 5> kProvincesIsoCodesLacks = {"AO", "CI", "OG", "OT", "VS"};

// The keys of a country's names in iso_3166-1.json, each translated through the catalog too.
constexpr std::array<const char *, 3> kCountryNameKeys = {"name", "common_name", "official_name"};

QJsonArray jsonList(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(key).toArray();
}

} // namespace

PostalNames::PostalNames(const QString &isoCodesFolder, const QString &italianCatalog)
{
    readProvinces(isoCodesFolder + QStringLiteral("/iso_3166-2.json"));
    readCountries(isoCodesFolder + QStringLiteral("/iso_3166-1.json"), italianCatalog);
    readTowns();
}

const PostalNames &PostalNames::installed()
{
    static const PostalNames names(
        QStringLiteral("/usr/share/iso-codes/json"),
        QStringLiteral("/usr/share/locale/it/LC_MESSAGES/iso_3166-1.mo"));
    return names;
}

QString PostalNames::searchKey(const QString &name)
{
    QString key;
    const QString decomposed = name.normalized(QString::NormalizationForm_D);
    key.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        key += c == u'\u2019' ? QChar(u'\'') : c;
    }
    return key.toCaseFolded().simplified();
}

void PostalNames::readProvinces(const QString &path)
{
    for (const QJsonValue &entry : jsonList(path, QStringLiteral("3166-2"))) {
        const QJsonObject subdivision = entry.toObject();
        const QString code = subdivision.value(QStringLiteral("code")).toString();
        const QString kind = subdivision.value(QStringLiteral("type")).toString();
        if (!code.startsWith(QLatin1String("IT-")) || code.size() != 5)
            continue;
        for (const char *provinceKind : kProvinceKinds) {
            if (kind == QLatin1String(provinceKind))
                m_provinces.insert(code.mid(3));
        }
    }
    for (const char *sigla : kProvincesIsoCodesLacks)
        m_provinces.insert(QLatin1String(sigla));
}

void PostalNames::readCountries(const QString &path, const QString &italianCatalog)
{
    const QHash<QString, QString> italian = readGettextCatalog(italianCatalog);
    for (const QJsonValue &entry : jsonList(path, QStringLiteral("3166-1"))) {
        const QJsonObject country = entry.toObject();
        if (country.value(QStringLiteral("alpha_2")).toString() == QLatin1String("IT"))
            continue;
        for (const char *key : kCountryNameKeys) {
            const QString name = country.value(QLatin1String(key)).toString();
            if (name.isEmpty())
                continue;
            m_countries.insert(searchKey(name));
            if (const auto translation = italian.constFind(name); translation != italian.cend())
                m_countries.insert(searchKey(*translation));
        }
    }
}

void PostalNames::readTowns()
{
    QFile file(QStringLiteral(":/postal/comuni.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream lines(&file);
    lines.setEncoding(QStringConverter::Utf8);
    QString line;
    while (lines.readLineInto(&line)) {
        const qsizetype tab = line.indexOf(u'\t');
        if (line.startsWith(u'#') || tab <= 0)
            continue;
        const QString key = searchKey(line.left(tab));
        const QString sigla = line.mid(tab + 1).trimmed();
        const auto known = m_townProvinces.constFind(key);
        if (known == m_townProvinces.cend())
            m_townProvinces.insert(key, sigla);
        else if (*known != sigla)
            m_townProvinces.insert(key, QString());
    }
}

bool PostalNames::isProvince(const QString &text) const
{
    return m_provinces.contains(text.trimmed().toUpper());
}

bool PostalNames::isForeignCountry(const QString &text) const
{
    const QString key = searchKey(text);
    return !key.isEmpty() && m_countries.contains(key);
}

QString PostalNames::provinceOfTown(const QString &town) const
{
    return m_townProvinces.value(searchKey(town));
}

QString PostalNames::provinceFor(const QString &province, const QString &town) const
{
    if (!province.trimmed().isEmpty())
        return province;
    const QString sigla = provinceOfTown(town);
    return sigla.isEmpty() ? province : sigla;
}

#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The names an address is checked against: the Italian provinces' two-letter codes (sigle), the
// names of the countries in Italian and English, and the Italian municipalities with the sigla of
// their province. Provinces and countries come from the system's ISO code lists at run time; the
// municipalities from ISTAT's list, built into the program.
class PostalNames
{
public:
    // isoCodesFolder holds iso_3166-1.json and iso_3166-2.json; italianCatalog is the compiled
    // Italian translation of the country names. A file that is missing or unreadable leaves its
    // names out.
    PostalNames(const QString &isoCodesFolder, const QString &italianCatalog);

    // The names of the system's own lists, read once on first use.
    static const PostalNames &installed();

    // Whether text (any case, surrounding blanks ignored) is the sigla of an Italian province.
    bool isProvince(const QString &text) const;
    // Whether text names a country other than Italy: any case, accents and surrounding blanks
    // ignored ("Francia", "SVIZZERA", "Germany").
    bool isForeignCountry(const QString &text) const;
    // What PROV holds once the town is known, wherever an address is entered (the window's town
    // box, an import): the province given when it is not blank, else the town's sigla when the
    // list has one, else the province as given.
    QString provinceFor(const QString &province, const QString &town) const;

    // A name as the lists are searched by: case folded, accents dropped, blanks closed up.
    static QString searchKey(const QString &name);

private:
    // The sigla of the province of the municipality named town, or empty when the list has no
    // such municipality or more than one in different provinces.
    QString provinceOfTown(const QString &town) const;
    void readProvinces(const QString &path);
    void readCountries(const QString &path, const QString &italianCatalog);
    void readTowns();

    QSet<QString> m_provinces;
    QSet<QString> m_countries;
    QHash<QString, QString> m_townProvinces; // an empty sigla: the name is in several provinces
};

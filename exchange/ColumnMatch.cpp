#include "ColumnMatch.h"

#include "postal/PostalNames.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <map>

namespace {

// How sure a header is: the program's own headers first, then an office's address before a
// home one, so that a table with both fills each field from one address.
enum Rank { Own, Work, Plain, Home, Other };

struct HeaderName
{
    ColumnTarget target;
    Rank rank;
    const char *header; // UTF-8, compared after normalizedHeader
};

// The address columns of the program's own export and of the common address books and
// spreadsheets, in English and Italian.
constexpr HeaderName kHeaderNames[] = {
    {ColumnTarget::FirstName, Plain, "First Name"},
    {ColumnTarget::FirstName, Plain, "Given Name"},
    {ColumnTarget::FirstName, Plain, "Nome"},
    {ColumnTarget::FirstName, Plain, "Nome proprio"},
    {ColumnTarget::MiddleName, Plain, "Middle Name"},
    {ColumnTarget::MiddleName, Plain, "Additional Name"},
    {ColumnTarget::MiddleName, Plain, "Secondo nome"},
    {ColumnTarget::LastName, Plain, "Last Name"},
    {ColumnTarget::LastName, Plain, "Family Name"},
    {ColumnTarget::LastName, Plain, "Surname"},
    {ColumnTarget::LastName, Plain, "Cognome"},
    {ColumnTarget::INTEST1, Plain, "Display Name"},
    {ColumnTarget::INTEST1, Plain, "Full Name"},
    {ColumnTarget::INTEST1, Plain, "Name"},
    {ColumnTarget::INTEST1, Plain, "Nome visualizzato"},
    {ColumnTarget::INTEST1, Plain, "Nome completo"},
    {ColumnTarget::INTEST1, Plain, "Nominativo"},
    {ColumnTarget::INTEST1, Plain, "Intestatario"},
    {ColumnTarget::INTEST2, Work, "Company"},
    {ColumnTarget::INTEST2, Work, "Company Name"},
    {ColumnTarget::INTEST2, Work, "Organization"},
    {ColumnTarget::INTEST2, Work, "Organisation"},
    {ColumnTarget::INTEST2, Work, "Organization Name"},
    {ColumnTarget::INTEST2, Work, "Organization 1 - Name"},
    {ColumnTarget::INTEST2, Work, "Società"},
    {ColumnTarget::INTEST2, Work, "Azienda"},
    {ColumnTarget::INTEST2, Work, "Ditta"},
    {ColumnTarget::INTEST2, Work, "Ragione sociale"},
    {ColumnTarget::INTEST2, Work, "Organizzazione"},
    {ColumnTarget::INTEST2, Work, "Organizzazione 1 - Nome"},
    {ColumnTarget::INTEST2, Plain, "Presso"},
    {ColumnTarget::INTEST2, Plain, "c/o"},
    {ColumnTarget::VIADEST, Work, "Business Street"},
    {ColumnTarget::VIADEST, Work, "Work Address"},
    {ColumnTarget::VIADEST, Work, "Via (uff.)"},
    {ColumnTarget::VIADEST, Work, "Indirizzo (uff.)"},
    {ColumnTarget::VIADEST, Work, "Indirizzo di lavoro"},
    {ColumnTarget::VIADEST, Plain, "Street"},
    {ColumnTarget::VIADEST, Plain, "Street Address"},
    {ColumnTarget::VIADEST, Plain, "Address"},
    {ColumnTarget::VIADEST, Plain, "Address Line 1"},
    {ColumnTarget::VIADEST, Plain, "Address 1 - Street"},
    {ColumnTarget::VIADEST, Plain, "Via"},
    {ColumnTarget::VIADEST, Plain, "Indirizzo"},
    {ColumnTarget::VIADEST, Plain, "Indirizzo 1 - Via"},
    {ColumnTarget::VIADEST, Home, "Home Street"},
    {ColumnTarget::VIADEST, Home, "Home Address"},
    {ColumnTarget::VIADEST, Home, "Via (ab.)"},
    {ColumnTarget::VIADEST, Home, "Indirizzo (ab.)"},
    {ColumnTarget::VIADEST, Home, "Indirizzo privato"},
    {ColumnTarget::VIADEST, Home, "Indirizzo di casa"},
    {ColumnTarget::VIADEST, Other, "Other Street"},
    {ColumnTarget::VIADEST, Other, "Via (altro)"},
    {ColumnTarget::CAPDEST, Work, "Business Postal Code"},
    {ColumnTarget::CAPDEST, Work, "Work ZipCode"},
    {ColumnTarget::CAPDEST, Work, "Work Zip Code"},
    {ColumnTarget::CAPDEST, Work, "CAP (uff.)"},
    {ColumnTarget::CAPDEST, Plain, "CAP"},
    {ColumnTarget::CAPDEST, Plain, "Codice postale"},
    {ColumnTarget::CAPDEST, Plain, "Postal Code"},
    {ColumnTarget::CAPDEST, Plain, "Postcode"},
    {ColumnTarget::CAPDEST, Plain, "ZIP"},
    {ColumnTarget::CAPDEST, Plain, "ZIP Code"},
    {ColumnTarget::CAPDEST, Plain, "Address 1 - Postal Code"},
    {ColumnTarget::CAPDEST, Plain, "Indirizzo 1 - Codice postale"},
    {ColumnTarget::CAPDEST, Plain, "Indirizzo 1 - CAP"},
    {ColumnTarget::CAPDEST, Home, "Home Postal Code"},
    {ColumnTarget::CAPDEST, Home, "Home ZipCode"},
    {ColumnTarget::CAPDEST, Home, "CAP (ab.)"},
    {ColumnTarget::CAPDEST, Other, "Other Postal Code"},
    {ColumnTarget::CITTADEST, Work, "Business City"},
    {ColumnTarget::CITTADEST, Work, "Work City"},
    {ColumnTarget::CITTADEST, Work, "Città (uff.)"},
    {ColumnTarget::CITTADEST, Plain, "City"},
    {ColumnTarget::CITTADEST, Plain, "Town"},
    {ColumnTarget::CITTADEST, Plain, "Città"},
    {ColumnTarget::CITTADEST, Plain, "Località"},
    {ColumnTarget::CITTADEST, Plain, "Comune"},
    {ColumnTarget::CITTADEST, Plain, "Address 1 - City"},
    {ColumnTarget::CITTADEST, Plain, "Indirizzo 1 - Città"},
    {ColumnTarget::CITTADEST, Home, "Home City"},
    {ColumnTarget::CITTADEST, Home, "Città (ab.)"},
    {ColumnTarget::CITTADEST, Other, "Other City"},
    {ColumnTarget::PROV, Work, "Business State"},
    {ColumnTarget::PROV, Work, "Work State"},
    {ColumnTarget::PROV, Work, "Provincia (uff.)"},
    {ColumnTarget::PROV, Plain, "Provincia"},
    {ColumnTarget::PROV, Plain, "Prov"},
    {ColumnTarget::PROV, Plain, "Sigla provincia"},
    {ColumnTarget::PROV, Plain, "Regione"},
    {ColumnTarget::PROV, Plain, "State"},
    {ColumnTarget::PROV, Plain, "Region"},
    {ColumnTarget::PROV, Plain, "County"},
    {ColumnTarget::PROV, Plain, "Address 1 - Region"},
    {ColumnTarget::PROV, Plain, "Indirizzo 1 - Regione"},
    {ColumnTarget::PROV, Plain, "Indirizzo 1 - Provincia"},
    {ColumnTarget::PROV, Home, "Home State"},
    {ColumnTarget::PROV, Home, "Provincia (ab.)"},
    {ColumnTarget::PROV, Other, "Other State"},
    {ColumnTarget::Country, Work, "Business Country/Region"},
    {ColumnTarget::Country, Work, "Business Country"},
    {ColumnTarget::Country, Work, "Work Country"},
    {ColumnTarget::Country, Plain, "Country"},
    {ColumnTarget::Country, Plain, "Country/Region"},
    {ColumnTarget::Country, Plain, "Address 1 - Country"},
    {ColumnTarget::Country, Plain, "Paese"},
    {ColumnTarget::Country, Plain, "Nazione"},
    {ColumnTarget::Country, Plain, "Stato"},
    {ColumnTarget::Country, Plain, "Indirizzo 1 - Paese"},
    {ColumnTarget::Country, Home, "Home Country/Region"},
    {ColumnTarget::Country, Home, "Home Country"},
    {ColumnTarget::Country, Other, "Other Country/Region"},
};

// The program's own export headers, one a field in the fields' order.
constexpr std::array<const char *, 11> kExportHeaders = {
    "Destinatario",
    "Destinatario riga 2",
    "Via",
    "CAP",
    "Città",
    "Provincia",
    "Mittente",
    "Mittente riga 2",
    "Via mittente",
    "CAP mittente",
    "Località mittente",
};

struct KnownHeader
{
    ColumnTarget target;
    Rank rank;
};

const QHash<QString, KnownHeader> &knownHeaders()
{
    static const QHash<QString, KnownHeader> known = [] {
        QHash<QString, KnownHeader> table;
        for (const HeaderName &name : kHeaderNames)
            table.insert(normalizedHeader(QString::fromUtf8(name.header)),
                         {name.target, name.rank});
        // The own headers win where they share a name with another program's ("Via", "CAP").
        for (std::size_t i = 0; i < kExportHeaders.size(); ++i)
            table.insert(normalizedHeader(QString::fromUtf8(kExportHeaders[i])),
                         {targetOf(kAddressFields[i]), Own});
        return table;
    }();
    return known;
}

QString joinedName(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty())
            kept.append(part.trimmed());
    }
    return kept.join(QLatin1Char(' '));
}

} // namespace

const std::vector<ColumnTarget> &allColumnTargets()
{
    static const std::vector<ColumnTarget> all = [] {
        std::vector<ColumnTarget> targets {ColumnTarget::Ignored, ColumnTarget::FirstName,
                                           ColumnTarget::MiddleName, ColumnTarget::LastName};
        for (Field field : kAddressFields)
            targets.push_back(targetOf(field));
        targets.push_back(ColumnTarget::Country);
        return targets;
    }();
    return all;
}

Field fieldOf(ColumnTarget target)
{
    for (Field field : kAddressFields) {
        if (targetOf(field) == target)
            return field;
    }
    return Field::DeletedMark;
}

ColumnTarget targetOf(Field field)
{
    return ColumnTarget(int(field));
}

QStringList exportHeaders()
{
    QStringList headers;
    for (const char *header : kExportHeaders)
        headers.append(QString::fromUtf8(header));
    return headers;
}

bool ColumnMatches::fillsSender(std::size_t columns) const
{
    for (std::size_t column = 0; column < std::min(columns, targets.size()); ++column) {
        const Field field = fieldOf(targets[column]);
        if (std::find(kSenderFields.begin(), kSenderFields.end(), field) != kSenderFields.end())
            return true;
    }
    return false;
}

void ColumnMatches::setTarget(std::size_t column, ColumnTarget target)
{
    if (column >= targets.size()) {
        targets.resize(column + 1, ColumnTarget::Ignored);
        trimmed.resize(column + 1, false);
    }
    // One column a target: the column that had it gives it up.
    for (ColumnTarget &other : targets) {
        if (other == target && target != ColumnTarget::Ignored)
            other = ColumnTarget::Ignored;
    }
    targets[column] = target;
}

QString normalizedHeader(const QString &header)
{
    QString normalized;
    for (QChar c : header.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber())
            normalized += c.toLower();
    }
    return normalized;
}

ColumnTarget matchHeader(const QString &header, bool *ownHeader)
{
    const auto found = knownHeaders().constFind(normalizedHeader(header));
    if (ownHeader)
        *ownHeader = found != knownHeaders().cend() && found->rank == Own;
    return found == knownHeaders().cend() ? ColumnTarget::Ignored : found->target;
}

ColumnMatches matchColumns(const QStringList &firstRow)
{
    ColumnMatches matches;
    const std::size_t columns = std::size_t(firstRow.size());
    matches.targets.assign(columns, ColumnTarget::Ignored);
    matches.trimmed.assign(columns, false);
    // For each target the column of the surest header, the leftmost among equals.
    std::map<ColumnTarget, std::pair<Rank, std::size_t>> best;
    for (std::size_t column = 0; column < columns; ++column) {
        const auto found = knownHeaders().constFind(normalizedHeader(firstRow[qsizetype(column)]));
        if (found == knownHeaders().cend())
            continue;
        matches.headerRow = true;
        const auto held = best.find(found->target);
        if (held == best.end() || found->rank < held->second.first)
            best[found->target] = {found->rank, column};
    }
    if (!matches.headerRow) {
        // Every field has its column, also where the first row is shorter than later ones.
        matches.targets.resize(std::max(columns, kAddressFields.size()), ColumnTarget::Ignored);
        matches.trimmed.resize(matches.targets.size(), false);
        for (std::size_t column = 0; column < kAddressFields.size(); ++column)
            matches.targets[column] = targetOf(kAddressFields[column]);
        return matches;
    }
    for (const auto &[target, place] : best) {
        matches.targets[place.second] = target;
        matches.trimmed[place.second] = place.first != Own;
    }
    return matches;
}

AddressFields fieldsOfRow(const QStringList &row, const ColumnMatches &matches,
                          const AddressFields &sender)
{
    AddressFields fields;
    if (!matches.fillsSender(std::size_t(row.size()))) {
        for (Field field : kSenderFields)
            fields[field] = sender[field];
    }
    QStringList nameParts;
    QString country;
    for (std::size_t column = 0; column < std::size_t(row.size()); ++column) {
        const ColumnTarget target = matches.targetAt(column);
        if (target == ColumnTarget::Ignored)
            continue;
        const bool trim = column < matches.trimmed.size() && matches.trimmed[column];
        const QString &text = row[qsizetype(column)];
        const QString value = trim ? text.trimmed() : text;
        if (target == ColumnTarget::Country) {
            country = value;
        } else if (fieldOf(target) == Field::DeletedMark) { // a part of the first name line
            nameParts.resize(3);
            nameParts[int(target) - int(ColumnTarget::FirstName)] = value;
        } else {
            fields[fieldOf(target)] = value;
        }
    }
    if (PostalNames::installed().isForeignCountry(country))
        fields[Field::PROV] = country;
    // A first and last name make the first name line; a full-name column is the fallback.
    if (!nameParts.isEmpty()) {
        const QString name = joinedName(nameParts);
        if (!name.isEmpty())
            fields[Field::INTEST1] = name;
    }
    return fields;
}

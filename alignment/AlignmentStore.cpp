#include "AlignmentStore.h"

#include "IniFile.h"

#include "common/EnvelopeFormat.h"
#include "common/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <array>

AlignmentStore::AlignmentStore(const QString &folder) : m_location(folder) { }

AlignmentStore::AlignmentStore(const SettingsLocation &location) : m_location(location) { }

namespace {

using Sections = std::vector<IniFile::Section>;
using Entries = std::vector<IniFile::Entry>;

const char *const kFormatKeys[]
    = {EnvelopeFormatText::kFormatKey, EnvelopeFormatText::kWidthKey,
       EnvelopeFormatText::kHeightKey, EnvelopeFormatText::kTurnKey,
       EnvelopeFormatText::kTrayKey,   EnvelopeFormatText::kCapitalsKey};

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

template<typename Keys> bool isOneOf(const QString &name, const Keys &keys)
{
    return std::any_of(std::begin(keys), std::end(keys),
                       [&name](const char *key) { return sameName(name, QLatin1String(key)); });
}

const IniFile::Section *findSection(const Sections &sections, const QString &name)
{
    const auto found = std::find_if(sections.begin(), sections.end(),
                                    [&name](const auto &s) { return sameName(s.name, name); });
    return found == sections.end() ? nullptr : &*found;
}

// The section's keys, none when the file has no such section.
Entries entriesOf(const Sections &sections, const QString &name)
{
    const IniFile::Section *section = findSection(sections, name);
    return section ? section->entries : Entries();
}

std::optional<QString> valueOf(const Entries &entries, const char *key)
{
    for (const auto &[name, value] : entries) {
        if (sameName(name, QLatin1String(key)))
            return value;
    }
    return std::nullopt;
}

// Sets the key's value, adding the key at the end when the keys have none.
void setValue(Entries &entries, const char *key, const QString &value)
{
    for (auto &[name, old] : entries) {
        if (sameName(name, QLatin1String(key))) {
            old = value;
            return;
        }
    }
    entries.emplace_back(QLatin1String(key), value);
}

template<typename Keys> void removeKeys(Entries &entries, const Keys &keys)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&keys](const auto &entry) { return isOneOf(entry.first, keys); }),
                  entries.end());
}

// Replaces the section's keys, adding it at the end when the file has none; no keys removes it.
void setSection(Sections &sections, const QString &name, Entries entries)
{
    const auto found = std::find_if(sections.begin(), sections.end(),
                                    [&name](const auto &s) { return sameName(s.name, name); });
    if (found == sections.end()) {
        if (!entries.empty())
            sections.push_back({name, std::move(entries)});
    } else if (entries.empty()) {
        sections.erase(found);
    } else {
        found->entries = std::move(entries);
    }
}

// The keys the program knows first, by their own names and in their own order, then every other
// key of the section as the file holds it.
template<typename Keys> Entries inOrder(const Entries &entries, const Keys &knownKeys)
{
    Entries ordered;
    for (const char *key : knownKeys) {
        if (const auto value = valueOf(entries, key))
            ordered.emplace_back(QLatin1String(key), *value);
    }
    for (const IniFile::Entry &entry : entries) {
        if (!isOneOf(entry.first, knownKeys))
            ordered.push_back(entry);
    }
    return ordered;
}

QString alignmentSection()
{
    return QString::fromLatin1(AlignmentStore::kSection);
}

QString formatSection()
{
    return QString::fromLatin1(EnvelopeFormatText::kSection);
}

// [ALLINEA], then [BUSTA], then every other section in the file's order; a section without keys
// is left out, so a file that never had [BUSTA] is written as it always was.
QByteArray fileText(const Sections &sections)
{
    QByteArray text;
    if (const Entries keys = entriesOf(sections, alignmentSection()); !keys.empty())
        text += IniFile::sectionText(alignmentSection(), inOrder(keys, AlignmentStore::kKeys));
    if (const Entries keys = entriesOf(sections, formatSection()); !keys.empty())
        text += IniFile::sectionText(formatSection(), inOrder(keys, kFormatKeys));
    for (const IniFile::Section &section : sections) {
        if (!section.entries.empty() && !sameName(section.name, alignmentSection())
            && !sameName(section.name, formatSection()))
            text += IniFile::sectionText(section.name, section.entries);
    }
    return text;
}

AlignmentSettings offsetsFrom(const Entries &entries)
{
    AlignmentSettings settings;
    for (std::size_t i = 0; i < settings.values.size(); ++i)
        settings.values[i] = valueOf(entries, AlignmentStore::kKeys[i])
                                 .value_or(QLatin1String(AlignmentStore::kMissingValue));
    return settings;
}

EnvelopeFormat formatFrom(const Entries &entries)
{
    const auto text
        = [&entries](const char *key) { return valueOf(entries, key).value_or(QString()); };
    return EnvelopeFormatText::toFormat(
        {text(EnvelopeFormatText::kFormatKey), text(EnvelopeFormatText::kWidthKey),
         text(EnvelopeFormatText::kHeightKey), text(EnvelopeFormatText::kTurnKey),
         text(EnvelopeFormatText::kTrayKey), text(EnvelopeFormatText::kCapitalsKey)});
}

// A printer's name as part of a section's name and as a value: letters, digits and "-._~" as
// they are, every other byte of its UTF-8 as %XX, the system's default printer as "*". A
// section's name ends at its first "]", loses its blanks at either end and is matched without
// regard to case, and the file holds Windows-1252 only: a printer's name need respect none of it.
QString encodedPrinter(const QString &printer)
{
    return printer.isEmpty() ? QStringLiteral("*")
                             : QString::fromLatin1(QUrl::toPercentEncoding(printer));
}

QString decodedPrinter(const QString &encoded)
{
    return encoded.trimmed() == u'*' ? QString()
                                     : QUrl::fromPercentEncoding(encoded.trimmed().toLatin1());
}

// The name of a printer's section for the values of [section]: "ALLINEA Ufficio".
QString profileSection(const char *section, const QString &printer)
{
    return QString::fromLatin1(section) + u' ' + encodedPrinter(printer);
}

QString printerIn(const Sections &sections)
{
    const auto value
        = valueOf(entriesOf(sections, QString::fromLatin1(AlignmentStore::kChoiceSection)),
                  AlignmentStore::kChoiceKey);
    return value ? decodedPrinter(*value) : QString();
}

// A printer's offsets ([ALLINEA]'s keys) and envelope ([BUSTA]'s keys).
struct Profile
{
    Entries alignment;
    Entries format;
    bool isEmpty() const { return alignment.empty() && format.empty(); }
};

Profile inUse(const Sections &sections)
{
    return {entriesOf(sections, alignmentSection()), entriesOf(sections, formatSection())};
}

Profile ownProfile(const Sections &sections, const QString &printer)
{
    return {entriesOf(sections, profileSection(AlignmentStore::kSection, printer)),
            entriesOf(sections, profileSection(EnvelopeFormatText::kSection, printer))};
}

void setProfile(Sections &sections, const QString &printer, Profile profile)
{
    setSection(sections, profileSection(AlignmentStore::kSection, printer),
               std::move(profile.alignment));
    setSection(sections, profileSection(EnvelopeFormatText::kSection, printer),
               std::move(profile.format));
}

// What the printer prints with: the values in use for the printer in use and for a printer
// chosen for the first time, its own profile for any other.
Profile profileOf(const Sections &sections, const QString &printer)
{
    if (sameName(printer, printerIn(sections)))
        return inUse(sections);
    Profile own = ownProfile(sections, printer);
    return own.isEmpty() ? inUse(sections) : own;
}

} // namespace

std::vector<IniFile::Section> AlignmentStore::sections() const
{
    const auto contents = IniFile::readFile(m_location.readPath());
    return contents ? IniFile::sections(*contents) : Sections();
}

QString AlignmentStore::printer() const
{
    return printerIn(sections());
}

AlignmentSettings AlignmentStore::load() const
{
    return offsetsFrom(inUse(sections()).alignment);
}

AlignmentSettings AlignmentStore::load(const QString &printer) const
{
    return offsetsFrom(profileOf(sections(), printer).alignment);
}

EnvelopeFormat AlignmentStore::loadFormat() const
{
    return formatFrom(inUse(sections()).format);
}

EnvelopeFormat AlignmentStore::loadFormat(const QString &printer) const
{
    return formatFrom(profileOf(sections(), printer).format);
}

void AlignmentStore::save(const AlignmentSettings &settings) const
{
    for (const QString &value : settings.values) {
        if (IniFile::holdsLineBreak(value))
            throw SettingsError::lineBreakInValue(m_location.savePath());
    }
    // The other sections are kept as a load reads them, so the user's first file keeps the one
    // beside the program.
    Sections all = sections();
    Entries entries = entriesOf(all, alignmentSection());
    for (std::size_t i = 0; i < settings.values.size(); ++i)
        setValue(entries, kKeys[i], settings.values[i]);
    setSection(all, alignmentSection(), std::move(entries));
    replaceFile(fileText(all));
}

void AlignmentStore::saveFormat(const EnvelopeFormat &format) const
{
    const EnvelopeFormatText::Keys keys = EnvelopeFormatText::fromFormat(format);
    Sections all = sections();
    Entries entries = entriesOf(all, formatSection());
    // The size goes with a custom page only; the section's other keys are not the format's.
    removeKeys(entries, kFormatKeys);
    entries.emplace_back(QLatin1String(EnvelopeFormatText::kFormatKey), keys.format);
    if (format.paper == PaperFormat::Custom) {
        entries.emplace_back(QLatin1String(EnvelopeFormatText::kWidthKey), keys.width);
        entries.emplace_back(QLatin1String(EnvelopeFormatText::kHeightKey), keys.height);
    }
    entries.emplace_back(QLatin1String(EnvelopeFormatText::kTurnKey), keys.turn);
    // Automatico writes nothing, so that a file without a tray stays as it was.
    if (!keys.tray.isEmpty())
        entries.emplace_back(QLatin1String(EnvelopeFormatText::kTrayKey), keys.tray);
    // NO is what a file without the key means: a file saved with capitals off keeps its bytes.
    if (format.capitals)
        entries.emplace_back(QLatin1String(EnvelopeFormatText::kCapitalsKey), keys.capitals);
    setSection(all, formatSection(), std::move(entries));
    replaceFile(fileText(all));
}

void AlignmentStore::usePrinter(const QString &printer) const
{
    Sections all = sections();
    const QString previous = printerIn(all);
    if (sameName(printer, previous))
        return;
    const Profile next = ownProfile(all, printer);
    // The values in use become the profile of the printer they were in use for.
    setProfile(all, previous, inUse(all));
    // The chosen printer's profile is kept in [ALLINEA] and [BUSTA] alone while it is in use; one
    // chosen for the first time starts from the values in use.
    if (!next.isEmpty()) {
        setSection(all, alignmentSection(), next.alignment);
        setSection(all, formatSection(), next.format);
        setProfile(all, printer, {});
    }
    const QString choiceSection = QString::fromLatin1(kChoiceSection);
    Entries choice = entriesOf(all, choiceSection);
    removeKeys(choice, std::array {kChoiceKey});
    // No printer named is the system's default, as in a file written before printers were chosen.
    if (!printer.isEmpty())
        choice.emplace_back(QLatin1String(kChoiceKey), encodedPrinter(printer));
    setSection(all, choiceSection, std::move(choice));
    replaceFile(fileText(all));
}

void AlignmentStore::replaceFile(const QByteArray &text) const
{
    const QString path = m_location.savePath();
    // The user's folder is made on the first save; a failure here shows as the file's own.
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        writeWholeFile(path, text);
    } catch (const FileWriteError &error) {
        throw SettingsError(path, error.failure());
    }
}

#include "AlignmentStore.h"

#include "IniFile.h"

#include "common/EnvelopeFormat.h"
#include "common/WholeFile.h"

#include <QDir>
#include <QFileInfo>

AlignmentStore::AlignmentStore(const QString &folder) : m_location(folder) { }

AlignmentStore::AlignmentStore(const SettingsLocation &location) : m_location(location) { }

AlignmentSettings AlignmentStore::load() const
{
    AlignmentSettings settings;
    const auto contents = IniFile::readFile(m_location.readPath());
    for (std::size_t i = 0; i < settings.values.size(); ++i) {
        const auto value = contents ? IniFile::value(*contents, QString::fromLatin1(kSection),
                                                     QString::fromLatin1(kKeys[i]))
                                    : std::nullopt;
        settings.values[i] = value.value_or(QLatin1String(kMissingValue));
    }
    return settings;
}

namespace {

const char *const kFormatKeys[] = {EnvelopeFormatText::kFormatKey, EnvelopeFormatText::kWidthKey,
                                   EnvelopeFormatText::kHeightKey, EnvelopeFormatText::kTurnKey};

// The keys of the section that the file holds, with their values as a profile reader reads them,
// in the order given: what a save of the other section keeps.
template<typename Keys>
std::vector<IniFile::Entry> keptEntries(const std::optional<QByteArray> &contents,
                                        const char *section, const Keys &keys)
{
    std::vector<IniFile::Entry> entries;
    if (!contents)
        return entries;
    for (const char *key : keys) {
        if (const auto value
            = IniFile::value(*contents, QString::fromLatin1(section), QString::fromLatin1(key)))
            entries.emplace_back(QLatin1String(key), *value);
    }
    return entries;
}

// [ALLINEA] then [BUSTA]; a section without keys is left out, so a file that never had [BUSTA]
// is written as it always was.
QByteArray fileText(const std::vector<IniFile::Entry> &alignment,
                    const std::vector<IniFile::Entry> &format)
{
    QByteArray text;
    if (!alignment.empty())
        text += IniFile::sectionText(QString::fromLatin1(AlignmentStore::kSection), alignment);
    if (!format.empty())
        text += IniFile::sectionText(QString::fromLatin1(EnvelopeFormatText::kSection), format);
    return text;
}

} // namespace

void AlignmentStore::save(const AlignmentSettings &settings) const
{
    const QString path = m_location.savePath();
    std::vector<IniFile::Entry> entries;
    for (std::size_t i = 0; i < settings.values.size(); ++i) {
        if (IniFile::holdsLineBreak(settings.values[i]))
            throw SettingsError::lineBreakInValue(path);
        entries.emplace_back(QLatin1String(kKeys[i]), settings.values[i]);
    }
    // The other section is kept as a load reads it, so the user's first file keeps the one beside
    // the program.
    const auto contents = IniFile::readFile(m_location.readPath());
    replaceFile(
        fileText(entries, keptEntries(contents, EnvelopeFormatText::kSection, kFormatKeys)));
}

EnvelopeFormat AlignmentStore::loadFormat() const
{
    const auto contents = IniFile::readFile(m_location.readPath());
    const auto valueOf = [&contents](const char *key) {
        const auto value = contents
            ? IniFile::value(*contents, QString::fromLatin1(EnvelopeFormatText::kSection),
                             QString::fromLatin1(key))
            : std::nullopt;
        return value.value_or(QString());
    };
    return EnvelopeFormatText::toFormat(
        {valueOf(EnvelopeFormatText::kFormatKey), valueOf(EnvelopeFormatText::kWidthKey),
         valueOf(EnvelopeFormatText::kHeightKey), valueOf(EnvelopeFormatText::kTurnKey)});
}

void AlignmentStore::saveFormat(const EnvelopeFormat &format) const
{
    const EnvelopeFormatText::Keys keys = EnvelopeFormatText::fromFormat(format);
    std::vector<IniFile::Entry> entries {
        {QLatin1String(EnvelopeFormatText::kFormatKey), keys.format}};
    if (format.paper == PaperFormat::Custom) {
        entries.emplace_back(QLatin1String(EnvelopeFormatText::kWidthKey), keys.width);
        entries.emplace_back(QLatin1String(EnvelopeFormatText::kHeightKey), keys.height);
    }
    entries.emplace_back(QLatin1String(EnvelopeFormatText::kTurnKey), keys.turn);
    const auto contents = IniFile::readFile(m_location.readPath());
    replaceFile(fileText(keptEntries(contents, kSection, kKeys), entries));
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

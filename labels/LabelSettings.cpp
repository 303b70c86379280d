#include "LabelSettings.h"

#include "alignment/IniFile.h"
#include "common/WholeFile.h"

#include <QDir>

#include <array>
#include <optional>

namespace {

const QString kMainSection = QStringLiteral("ETICHETTE");
const QString kCustomSection = QStringLiteral("PERSONALIZZATO");
const QString kShiftSection = QStringLiteral("SPOSTAMENTI");
const QString kSheetKey = QStringLiteral("FOGLIO");
const QString kSenderKey = QStringLiteral("MITTENTE");
const QString kYes = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");

// The custom sheet's numbers, one key each.
struct CustomKey
{
    const char *key;
    double LabelSheet::*millimetres; // nullptr: the count below
    int LabelSheet::*count;
};

const std::array<CustomKey, 8> kCustomKeys = {{
    {"COLONNE", nullptr, &LabelSheet::columns},
    {"RIGHE", nullptr, &LabelSheet::rows},
    {"LARGHEZZA", &LabelSheet::widthMm, nullptr},
    {"ALTEZZA", &LabelSheet::heightMm, nullptr},
    {"MARGINE_ALTO", &LabelSheet::topMm, nullptr},
    {"MARGINE_SINISTRO", &LabelSheet::leftMm, nullptr},
    {"PASSO_ORIZZONTALE", &LabelSheet::pitchXMm, nullptr},
    {"PASSO_VERTICALE", &LabelSheet::pitchYMm, nullptr},
}};

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

std::optional<double> numberIn(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<QPointF> shiftIn(const QString &text)
{
    const QStringList parts = text.simplified().split(u' ');
    if (parts.size() != 2)
        return std::nullopt;
    const auto x = numberIn(parts[0]);
    const auto y = numberIn(parts[1]);
    return x && y ? std::optional(QPointF(*x, *y)) : std::nullopt;
}

const IniFile::Section *sectionNamed(const std::vector<IniFile::Section> &sections,
                                     const QString &name)
{
    for (const IniFile::Section &section : sections) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

std::optional<QString> valueIn(const IniFile::Section *section, const char *key)
{
    if (!section)
        return std::nullopt;
    for (const auto &[name, value] : section->entries) {
        if (name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

LabelSheet customIn(const IniFile::Section *section)
{
    const LabelSheet fallback = LabelSettings().custom;
    LabelSheet sheet = fallback;
    for (const CustomKey &row : kCustomKeys) {
        const std::optional<double> value = numberIn(valueIn(section, row.key).value_or(QString()));
        if (!value)
            return fallback;
        if (row.count)
            sheet.*row.count = int(*value);
        else
            sheet.*row.millimetres = *value;
    }
    return problemOf(sheet) ? fallback : sheet;
}

} // namespace

QPointF LabelSettings::shiftOf(const QString &key) const
{
    const auto found = shifts.find(key.toLower());
    return found == shifts.end() ? QPointF() : found->second;
}

void LabelSettings::setShift(const QString &key, const QPointF &shiftMm)
{
    shifts[key.toLower()] = shiftMm;
}

LabelSheet LabelSettings::customDefault()
{
    LabelSheet sheet = standardSheet(StandardSheet::Sheet3x8_70x36);
    sheet.key = kCustomKey;
    sheet.product.clear();
    return sheet;
}

LabelSettingsStore::LabelSettingsStore(const QString &folder)
    : m_path(QDir(folder).filePath(QLatin1String(kFileName)))
{
}

LabelSettings LabelSettingsStore::load() const
{
    LabelSettings settings;
    const std::optional<QByteArray> contents = IniFile::readFile(m_path);
    if (!contents)
        return settings;
    const std::vector<IniFile::Section> sections = IniFile::sections(*contents);
    const IniFile::Section *main = sectionNamed(sections, kMainSection);
    if (const auto sheet = valueIn(main, "FOGLIO"); sheet && !sheet->isEmpty())
        settings.sheetKey = *sheet;
    settings.withSender
        = valueIn(main, "MITTENTE").value_or(kNo).compare(kYes, Qt::CaseInsensitive) == 0;
    settings.custom = customIn(sectionNamed(sections, kCustomSection));
    if (const IniFile::Section *shifts = sectionNamed(sections, kShiftSection)) {
        for (const auto &[key, value] : shifts->entries) {
            if (const std::optional<QPointF> shift = shiftIn(value))
                settings.setShift(key, *shift);
        }
    }
    return settings;
}

void LabelSettingsStore::save(const LabelSettings &settings) const
{
    QByteArray text = IniFile::sectionText(
        kMainSection,
        {{kSheetKey, settings.sheetKey}, {kSenderKey, settings.withSender ? kYes : kNo}});
    std::vector<IniFile::Entry> custom;
    for (const CustomKey &row : kCustomKeys)
        custom.emplace_back(QLatin1String(row.key),
                            row.count ? QString::number(settings.custom.*row.count)
                                      : number(settings.custom.*row.millimetres));
    text += IniFile::sectionText(kCustomSection, custom);
    std::vector<IniFile::Entry> shifts;
    for (const auto &[key, shift] : settings.shifts) {
        // A key is a sheet's name: one with a break or an equals sign could not be read back.
        if (!IniFile::holdsLineBreak(key) && !key.contains(u'=') && !shift.isNull())
            shifts.emplace_back(key, number(shift.x()) + u' ' + number(shift.y()));
    }
    text += IniFile::sectionText(kShiftSection, shifts);
    writeWholeFile(m_path, text);
}

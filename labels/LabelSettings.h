#pragma once

#include "LabelSheet.h"

#include "common/SettingsFiles.h"

#include <QPointF>
#include <QString>

#include <map>

// What the labels' dialog keeps between runs: the sheet chosen, the numbers of "Personalizzato",
// whether the sender prints, and each sheet's shift.
struct LabelSettings
{
    // The key of the sheet of one's own numbers, in the file and on the command line.
    static inline const QString kCustomKey = QStringLiteral("personalizzato");

    QString sheetKey = standardSheet(StandardSheet::Sheet3x8_70x36).key;
    LabelSheet custom = customDefault();
    bool withSender = false;

    // The shift kept for the sheet of that key; none for a sheet never shifted.
    QPointF shiftOf(const QString &key) const;
    void setShift(const QString &key, const QPointF &shiftMm);

    std::map<QString, QPointF> shifts; // by key in lower case

private:
    // A custom sheet starts as the most common office sheet, 3 x 8 of 70 x 36 mm.
    static LabelSheet customDefault();
};

// Etichette.ini in the user's settings folder, beside Allinea.ini: section ETICHETTE (FOGLIO,
// MITTENTE), PERSONALIZZATO (the custom sheet's numbers) and SPOSTAMENTI (a key a sheet: "1.5
// -0.8", millimetres across and down). Numbers are written with a decimal point.
class LabelSettingsStore
{
public:
    static constexpr const char *kFileName = settingsFileName(SettingsFile::Labels);

    explicit LabelSettingsStore(const QString &folder);

    QString path() const { return m_path; }
    // A missing file gives the defaults; a missing or damaged value its default, and a custom
    // sheet whose numbers make no sheet the default one. Never fails.
    LabelSettings load() const;
    // Replaces the file whole. Throws FileWriteError; EncodingError (before touching the file)
    // for a sheet key with a character Windows-1252 lacks.
    void save(const LabelSettings &settings) const;

private:
    QString m_path;
};

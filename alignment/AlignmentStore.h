#pragma once

#include "SettingsError.h"
#include "SettingsLocation.h"

#include "common/AlignmentSettings.h"

#include <QString>

struct EnvelopeFormat;

// Allinea.ini, where its location says (the user's settings folder when running): section
// ALLINEA, keys EDIT1..EDIT4, and section BUSTA, the envelope's format. Each save rewrites its own
// section and keeps the other's keys as the file read by a load holds them; any other section is
// dropped.
class AlignmentStore
{
public:
    static constexpr const char *kFileName = SettingsLocation::kFileName;
    static constexpr const char *kMissingValue = "default value";
    static constexpr const char *kSection = "ALLINEA";
    static constexpr const char *kKeys[4] = {"EDIT1", "EDIT2", "EDIT3", "EDIT4"};

    // The file in this one folder.
    explicit AlignmentStore(const QString &folder);
    explicit AlignmentStore(const SettingsLocation &location);

    const SettingsLocation &location() const { return m_location; }
    // A missing file or key gives "default value"; a key with an empty value gives "".
    // Never fails: a file that cannot be read counts as missing.
    AlignmentSettings load() const;
    // Replaces the file with [ALLINEA], the four keys and the kept [BUSTA], atomically: the new
    // text goes to a temporary file in the same folder that is then renamed over the old one, so a
    // failure or a crash leaves the old file as it was. Throws SettingsError when the file cannot
    // be written, EncodingError (before touching the file) when a value has a character
    // Windows-1252 lacks.
    void save(const AlignmentSettings &settings) const;

    // [BUSTA]; a missing file or section gives the default, the A4 sheet turned by the printer.
    EnvelopeFormat loadFormat() const;
    // Rewrites [BUSTA] (width and height only for a custom page) and keeps [ALLINEA], as save
    // does the other way round, and fails as it fails.
    void saveFormat(const EnvelopeFormat &format) const;

private:
    void replaceFile(const QByteArray &text) const;

    SettingsLocation m_location;
};

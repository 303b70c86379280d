#pragma once

#include "IniFile.h"
#include "SettingsError.h"
#include "SettingsLocation.h"

#include "common/AlignmentSettings.h"

#include <QString>

#include <vector>

struct EnvelopeFormat;

// Allinea.ini, where its location says (the user's settings folder when running): section
// ALLINEA, keys EDIT1..EDIT4, and section BUSTA, the envelope's format, both for the printer in
// use; section STAMPANTI, key SCELTA, which printer that is (none: the system's default); and the
// profile of every other printer the user has chosen, its two sections named after it
// ("[ALLINEA Ufficio]", "[BUSTA Ufficio]"). The name keeps letters, digits and "-._~"; every
// other byte of its UTF-8 is written %XX, so that brackets, blanks and letters Windows-1252 lacks
// survive; the system's default printer is "*". Each save rewrites what it saves and keeps every
// other section and key as a load reads them.
class AlignmentStore
{
public:
    static constexpr const char *kFileName = SettingsLocation::kFileName;
    static constexpr const char *kMissingValue = "default value";
    static constexpr const char *kSection = "ALLINEA";
    static constexpr const char *kKeys[4]
        = {kOffsetRows[0].key, kOffsetRows[1].key, kOffsetRows[2].key, kOffsetRows[3].key};
    static constexpr const char *kChoiceSection = "STAMPANTI";
    static constexpr const char *kChoiceKey = "SCELTA";

    // The file in this one folder.
    explicit AlignmentStore(const QString &folder);
    explicit AlignmentStore(const SettingsLocation &location);

    const SettingsLocation &location() const { return m_location; }
    // The offsets in use, [ALLINEA]. A missing file or key gives "default value"; a key with an
    // empty value gives "". Never fails: a file that cannot be read counts as missing.
    AlignmentSettings load() const;
    // The offsets the printer would print with once chosen: its own profile, or the values in use
    // for the printer in use and for one never chosen before.
    AlignmentSettings load(const QString &printer) const;
    // Replaces the file with the four keys in [ALLINEA] and every other section kept, atomically:
    // the new text goes to a temporary file in the same folder that is then renamed over the old
    // one, so a failure or a crash leaves the old file as it was. Throws SettingsError when the
    // file cannot be written, EncodingError (before touching the file) when a value has a
    // character Windows-1252 lacks.
    void save(const AlignmentSettings &settings) const;

    // The format in use, [BUSTA]; a missing file or section gives the default, the A4 sheet
    // turned by the printer.
    EnvelopeFormat loadFormat() const;
    // As load(printer), for the format.
    EnvelopeFormat loadFormat(const QString &printer) const;
    // Rewrites the format's keys in [BUSTA] (width and height only for a custom page) and keeps
    // every other key and section, as save does, and fails as it fails.
    void saveFormat(const EnvelopeFormat &format) const;

    // The printer in use, whose values [ALLINEA] and [BUSTA] hold: a print service's name, or
    // empty for the system's default printer (also when the file names none).
    QString printer() const;
    // Makes the printer the one in use: the values in use move to the profile of the printer they
    // were for, and the chosen printer's profile, when it has one, moves into [ALLINEA] and
    // [BUSTA]; one chosen for the first time keeps the values in use. Nothing is written when it
    // is in use already. Fails as save does.
    void usePrinter(const QString &printer) const;

private:
    std::vector<IniFile::Section> sections() const;
    void replaceFile(const QByteArray &text) const;

    SettingsLocation m_location;
};

#pragma once

#include <array>

// The files the program keeps its settings in, side by side in one folder. An export is refused
// onto any of them; a new settings file gets its row here, and its store takes its name from it.
enum class SettingsFile { Alignment, Labels, Sender };

struct SettingsFileRow
{
    SettingsFile file;
    const char *name;
};

inline constexpr std::array kSettingsFiles {
    SettingsFileRow {SettingsFile::Alignment, "Allinea.ini"}, // offsets, envelope, printer
    SettingsFileRow {SettingsFile::Labels, "Etichette.ini"}, // the label sheet and its shifts
    SettingsFileRow {SettingsFile::Sender, "Mittente.ini"}, // the default sender
};

constexpr const char *settingsFileName(SettingsFile file)
{
    for (const SettingsFileRow &row : kSettingsFiles) {
        if (row.file == file)
            return row.name;
    }
    return nullptr;
}

#pragma once

#include "common/AddressFields.h"
#include "common/SettingsFiles.h"

#include <QString>

// Mittente.ini in the user's settings folder, beside Allinea.ini: the default sender the window
// puts into its five sender boxes whenever it clears them. One section, MITTENTE, with the keys
// MITT1, MITT2, VIA, CAP and LOCAL, in Windows-1252 as the other settings files.
class SenderStore
{
public:
    static constexpr const char *kFileName = settingsFileName(SettingsFile::Sender);

    explicit SenderStore(const QString &folder);

    QString path() const { return m_path; }
    // The sender's five fields (the addressee's stay empty); all empty when none is set or the
    // file is missing or unreadable. A value is taken as its box would take it: cut to the box's
    // length, a postal code to its digits. Never fails.
    AddressFields load() const;
    // Replaces the file whole; five empty texts clear the default sender. Throws FileWriteError;
    // EncodingError (before touching the file) for a character Windows-1252 lacks.
    void save(const AddressFields &sender) const;

    // Only the sender's fields of the texts, each as its box takes it.
    static AddressFields senderOf(const AddressFields &fields);
    static bool isEmpty(const AddressFields &sender);

private:
    QString m_path;
};

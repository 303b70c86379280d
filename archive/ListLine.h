#pragma once

#include "AddressRecord.h"

#include <QByteArray>
#include <QString>

#include <array>

// How a record reads as a line of the archive list: its RecordNumber, then its fields, each
// after its separator. The list shows these lines, and typing in the list matches their start.
namespace ListLine {

QString of(const AddressRecord &record);

// Compares the start of the lines of raw records, as the list shows them, with a text in the
// code page, on the bytes, so that a search over the whole file decodes nothing.
class StartMatcher
{
public:
    using ByteTable = std::array<unsigned char, 256>;

    StartMatcher(QByteArray text, Qt::CaseSensitivity sensitivity);
    bool matches(const char *record) const;

private:
    QByteArray m_text;
    const ByteTable *m_shown = nullptr; // each byte as the comparison sees it
};

// Finds the lines of raw records that contain a text, as the list shows them, ignoring case and
// accents ("citta" finds "Città"), on the bytes: the search box goes over the whole file in one
// pass and decodes nothing.
class ContainsMatcher
{
public:
    explicit ContainsMatcher(const QString &text);
    bool matches(const char *record) const;
    // Each code-page byte as the search compares it: lower case, without its accent.
    static unsigned char folded(unsigned char byte);

private:
    QByteArray m_text; // folded
    bool m_possible = true; // false when the text holds a character no line can hold
};

} // namespace ListLine

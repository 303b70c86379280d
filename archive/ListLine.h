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

} // namespace ListLine

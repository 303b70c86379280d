#include "FuzzCheck.h"

#include "archive/ListLine.h"
#include "common/Cp1252.h"
#include "common/OneLine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// A character as the search compares it, worked out on the character itself: its base letter
// (the first of its canonical decomposition) in lower case, where the code page holds that.
QChar comparedAs(QChar c)
{
    const QString decomposition = c.decomposition();
    const bool canonical = !decomposition.isEmpty() && c.decompositionTag() == QChar::Canonical;
    const QChar lower = (canonical ? decomposition.front() : c).toLower();
    return Cp1252::encodeChar(lower) ? lower : c;
}

QString compared(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = comparedAs(c);
    return out;
}

} // namespace

// The search box compares on the record's bytes through a table. It must find a line exactly when
// the line as the list shows it contains the typed text, control characters as blanks in both,
// compared without case or accents. Input: a record of 348 bytes, then the typed text in UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    AddressRecord record;
    const std::size_t recordBytes = std::min<std::size_t>(size, AddressRecord::kSize);
    std::memcpy(record.data(), data, recordBytes);
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data + recordBytes),
                                            qsizetype(size - recordBytes));

    const bool found = ListLine::ContainsMatcher(typed).matches(record.data());
    const QString composed = typed.normalized(QString::NormalizationForm_C);
    const bool holdable = Cp1252::encode(composed).has_value();
    const QString shownLine = OneLine::withBlanks(ListLine::of(record));
    // A control character typed or pasted is a blank, as it shows in the line.
    const QString shownTyped = OneLine::withBlanks(composed);
    const bool expected = holdable && compared(shownLine).contains(compared(shownTyped));
    FUZZ_CHECK(found == expected);
    return 0;
}

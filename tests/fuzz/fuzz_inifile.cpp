#include "FuzzCheck.h"

#include "alignment/IniFile.h"
#include "common/Cp1252.h"

#include <cstdint>

namespace {

bool isBlank(QChar c)
{
    return QStringView(u" \t\v\f").contains(c);
}

// What a reader makes of a value written as it stands: the blanks around it and one pair of the
// same quotes around it go, as in any profile file.
QString asReadBack(QString text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    while (!text.isEmpty() && isBlank(text.front()))
        text.remove(0, 1);
    const bool quoted = text.size() >= 2
        && (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\''))
        && text.back() == text.front();
    return quoted ? text.mid(1, text.size() - 2) : text;
}

} // namespace

// Whatever a file holds, reading it whole agrees with reading it one key at a time; reading EDIT1
// of ALLINEA ends, and what it gives is a piece of the file
// on one line; writing that value and reading it back gives it again, short of what a reader drops.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray contents(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString section = QStringLiteral("ALLINEA");
    const QString key = QStringLiteral("EDIT1");
    // Every section and key the whole file is read into is what reading that one key gives.
    for (const IniFile::Section &read : IniFile::sections(contents)) {
        for (const auto &[name, text] : read.entries)
            FUZZ_CHECK(IniFile::value(contents, read.name, name) == text);
    }
    const auto value = IniFile::value(contents, section, key);
    if (!value)
        return 0;
    FUZZ_CHECK(value->size() <= IniFile::kMaxValueLength);
    FUZZ_CHECK(!IniFile::holdsLineBreak(*value));
    FUZZ_CHECK(Cp1252::decode(contents).contains(*value));

    // The value may have been cut just after a blank, or have come from between quotes.
    const QByteArray written = IniFile::sectionText(section, {{key, *value}});
    FUZZ_CHECK(IniFile::value(written, section, key) == asReadBack(*value));
    return 0;
}

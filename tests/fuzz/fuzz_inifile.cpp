#include "FuzzCheck.h"

#include "alignment/IniFile.h"
#include "common/Cp1252.h"

#include <cstdint>

namespace {

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && QStringView(u" \t\v\f").contains(text.back()))
        text.chop(1);
    return text;
}

} // namespace

// Whatever a file holds, reading EDIT1 of ALLINEA ends, and what it gives is a piece of the file
// on one line; writing that value and reading it back gives it again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray contents(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString section = QStringLiteral("ALLINEA");
    const QString key = QStringLiteral("EDIT1");
    const auto value = IniFile::value(contents, section, key);
    if (!value)
        return 0;
    FUZZ_CHECK(value->size() <= IniFile::kMaxValueLength);
    FUZZ_CHECK(!IniFile::holdsLineBreak(*value));
    FUZZ_CHECK(Cp1252::decode(contents).contains(*value));

    // The value may have been cut just after a blank, which a reader trims.
    const QByteArray written = IniFile::sectionText(section, {{key, *value}});
    FUZZ_CHECK(IniFile::value(written, section, key) == withoutTrailingBlanks(*value));
    return 0;
}

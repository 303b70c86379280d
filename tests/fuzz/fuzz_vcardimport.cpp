#include "../ImportFiles.h"
#include "ImportCheck.h"

#include <cstdint>

// Any bytes read as a vCard file: each card is stored whole or reported, and a card the program
// writes for a pair that is stored whole reads back as the same pair.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ImportSource source = importFile(bytes, QStringLiteral("fuzz.vcf"));
    FUZZ_CHECK(source.format() == ImportSource::Format::VCard);
    checkEveryRowStoredWholeOrReported(source);
    for (const ImportRow &row : source.rows({})) {
        if (checkRow(row.fields))
            continue;
        const std::vector<VCard::Card> again
            = VCard::read(QString::fromUtf8(VCard::cardOf(row.fields)));
        FUZZ_CHECK(again.size() == 1 && again[0].fields == row.fields);
    }
    return 0;
}

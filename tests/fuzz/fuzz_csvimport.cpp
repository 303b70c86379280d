#include "../ImportFiles.h"
#include "ImportCheck.h"

#include "exchange/ExchangeError.h"

#include <cstdint>

// Any bytes read as a CSV file: the file is refused as unreadable (a quote left open) or each of
// its rows, under every separator, is stored whole or reported.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        ImportSource source = importFile(bytes, QStringLiteral("fuzz.csv"));
        FUZZ_CHECK(source.format() == ImportSource::Format::Csv
                   || source.format() == ImportSource::Format::VCard);
        checkEveryRowStoredWholeOrReported(source);
        for (QChar separator : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
            source.setSeparator(separator);
            checkEveryRowStoredWholeOrReported(source);
        }
    } catch (const ExchangeError &error) {
        FUZZ_CHECK(error.kind() == ExchangeError::Kind::UnclosedQuote);
        FUZZ_CHECK(error.line() >= 1);
    }
    return 0;
}

#include "AddressExport.h"

#include "ColumnMatch.h"
#include "CsvReader.h"
#include "ExchangeError.h"
#include "VCardReader.h"

#include "archive/AddressRecord.h"

#include <QSaveFile>

#include <functional>

namespace AddressExport {
namespace {

constexpr char kSeparator = ';';

QString csvField(const QString &text)
{
    const QString guarded = Csv::withFormulaGuard(text);
    const bool quoted = guarded.contains(QLatin1Char(kSeparator)) || guarded.contains(u'"')
        || guarded.contains(u'\n') || guarded.contains(u'\r');
    if (!quoted)
        return guarded;
    return u'"' + QString(guarded).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QByteArray csvLineOf(const QStringList &texts)
{
    QStringList fields;
    for (const QString &text : texts)
        fields.append(csvField(text));
    return fields.join(QLatin1Char(kSeparator)).toUtf8() + "\r\n";
}

// Writes the file through a temporary one; the visitor hands each pair to write.
using PairWriter = std::function<void(const AddressFields &)>;
int writeFile(const QString &path, const std::function<void(const PairWriter &)> &visitPairs)
{
    const Format format = formatFor(path);
    QSaveFile file(path);
    const auto fail = [&path, &file] {
        throw ExchangeError(ExchangeError::Kind::CannotWrite, path, fileFailureOf(file));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    QByteArray pending
        = format == Format::Csv ? QByteArray("\xEF\xBB\xBF") + csvHeader() : QByteArray();
    constexpr qsizetype kWriteSize = 1 << 20;
    int written = 0;
    const auto flush = [&] {
        if (file.write(pending) != pending.size())
            fail();
        pending.clear();
    };
    visitPairs([&](const AddressFields &fields) {
        pending += format == Format::Csv ? csvLine(fields) : vcardOf(fields);
        ++written;
        if (pending.size() >= kWriteSize)
            flush();
    });
    flush();
    if (!file.commit())
        fail();
    return written;
}

} // namespace

Format formatFor(const QString &path)
{
    const bool vcard = path.endsWith(QLatin1String(".vcf"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".vcard"), Qt::CaseInsensitive);
    return vcard ? Format::VCard : Format::Csv;
}

QByteArray csvHeader()
{
    return csvLineOf(exportHeaders());
}

QByteArray csvLine(const AddressFields &fields)
{
    return csvLineOf(QStringList(fields.texts.begin(), fields.texts.end()));
}

QByteArray vcardOf(const AddressFields &fields)
{
    return VCard::cardOf(fields).toUtf8();
}

int writeAll(const AddressArchive &archive, const QString &path)
{
    return writeFile(path, [&archive](const PairWriter &write) {
        AddressRecord record;
        archive.scan([&](qint64, const char *bytes) {
            if (AddressRecord::isDeletedMark(bytes))
                return;
            std::copy(bytes, bytes + AddressRecord::kSize, record.data());
            write(record.addressFields());
        });
    });
}

int writeSelected(const AddressArchive &archive, const std::vector<qint64> &indices,
                  const QString &path)
{
    return writeFile(path, [&](const PairWriter &write) {
        AddressRecord record;
        for (qint64 index : indices) {
            archive.readAt(index, record);
            write(record.addressFields());
        }
    });
}

} // namespace AddressExport

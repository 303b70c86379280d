#include "AddressExport.h"

#include "ColumnMatch.h"
#include "CsvReader.h"
#include "ExchangeError.h"
#include "PostalSteps.h"
#include "VCardReader.h"

#include "archive/AddressRecord.h"

#include "common/FileIdentity.h"
#include "common/WholeFile.h"

#include <QFileInfo>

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

// An export names a new file: never the archive it reads, nor the settings, which a CSV would
// replace while the program goes on as if they were there.
void refuseKeptFiles(const QString &path, const AddressArchive &archive,
                     const QStringList &settingsFiles)
{
    if (namesSameFile(path, archive.absolutePath()))
        throw ExchangeError(ExchangeError::Kind::WouldReplaceArchive, path, {});
    for (const QString &settings : settingsFiles) {
        if (namesSameFile(path, settings))
            throw ExchangeError::wouldReplaceSettings(path, QFileInfo(settings).fileName());
    }
}

// Writes the whole file or nothing; the visitor hands each pair to write.
using PairWriter = std::function<void(const AddressFields &)>;
int writeFile(const QString &path, const std::function<void(const PairWriter &)> &visitPairs)
{
    const Format format = formatFor(path);
    try {
        WholeFileWriter file(path);
        QByteArray pending
            = format == Format::Csv ? QByteArray("\xEF\xBB\xBF") + csvHeader() : QByteArray();
        constexpr qsizetype kWriteSize = 1 << 20;
        int written = 0;
        visitPairs([&](const AddressFields &fields) {
            pending += format == Format::Csv ? csvLine(fields) : vcardOf(fields);
            ++written;
            if (pending.size() >= kWriteSize) {
                file.write(pending);
                pending.clear();
            }
        });
        file.write(pending);
        file.commit();
        return written;
    } catch (const FileWriteError &error) {
        throw ExchangeError(ExchangeError::Kind::CannotWrite, path, error.failure());
    }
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
    AddressFields written = fields;
    for (Field field : {Field::CAPDEST, Field::CAP})
        written[field] = exportedPostalCode(fields[field]);
    return csvLineOf(QStringList(written.texts.begin(), written.texts.end()));
}

QByteArray vcardOf(const AddressFields &fields)
{
    return VCard::cardOf(fields);
}

int writeAll(const AddressArchive &archive, const QString &path, const QStringList &settingsFiles)
{
    refuseKeptFiles(path, archive, settingsFiles);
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
                  const QString &path, const QStringList &settingsFiles)
{
    refuseKeptFiles(path, archive, settingsFiles);
    return writeFile(path, [&](const PairWriter &write) {
        AddressRecord record;
        for (qint64 index : indices) {
            archive.readAt(index, record);
            write(record.addressFields());
        }
    });
}

} // namespace AddressExport

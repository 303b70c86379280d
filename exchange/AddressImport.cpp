#include "AddressImport.h"

#include "postal/PostalNames.h"

#include "ExchangeError.h"

#include "archive/AddressRecord.h"
#include "common/Cp1252.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::array<Field, 5> kSenderFields
    = {Field::MITT1, Field::MITT2, Field::VIA, Field::CAP, Field::LOCAL};

// The whole file, read with the system's calls so that a failure keeps its errno.
QByteArray fileBytes(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw ExchangeError(ExchangeError::Kind::CannotRead, path, FileFailure::system(errno));
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const FileFailure failure = S_ISDIR(info.st_mode)
            ? FileFailure::system(EISDIR)
            : FileFailure {FileFailure::Kind::NotARegularFile};
        ::close(fd);
        throw ExchangeError(ExchangeError::Kind::CannotRead, path, failure);
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int osError = errno;
            ::close(fd);
            throw ExchangeError(ExchangeError::Kind::CannotRead, path,
                                FileFailure::system(osError));
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}

// The eleven fields as the archive holds them, each after its length and padded with zeros to
// its capacity: equal keys, equal pairs, whatever a damaged record holds after its texts.
QByteArray keyOf(const char *record)
{
    const int start = layoutOf(Field::INTEST1).offset;
    QByteArray key(AddressRecord::kSize - start, '\0');
    for (Field field : kAddressFields) {
        const QByteArrayView bytes = AddressRecord::storedBytes(record, field);
        char *at = key.data() + layoutOf(field).offset - start;
        *at = char(bytes.size());
        std::copy(bytes.begin(), bytes.end(), at + 1);
    }
    return key;
}

// The keys of the live records of the archive that are among the wanted ones.
QSet<QByteArray> storedAmong(const AddressArchive &archive, const QSet<QByteArray> &wanted)
{
    QSet<QByteArray> found;
    if (wanted.isEmpty())
        return found;
    archive.scan([&](qint64, const char *record) {
        if (AddressRecord::isDeletedMark(record))
            return;
        const QByteArray key = keyOf(record);
        if (wanted.contains(key))
            found.insert(key);
    });
    return found;
}

} // namespace

ImportSource ImportSource::load(const QString &path)
{
    return fromBytes(fileBytes(path), path);
}

ImportSource ImportSource::fromBytes(const QByteArray &bytes, const QString &path)
{
    ImportSource source;
    source.m_path = path;
    TextDecoding::DecodedText decoded = TextDecoding::decode(bytes);
    source.m_encoding = decoded.encoding;
    source.m_text = std::move(decoded.text);
    const bool vcardName = path.endsWith(QLatin1String(".vcf"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".vcard"), Qt::CaseInsensitive);
    if (vcardName || VCard::looksLikeVCard(source.m_text)) {
        source.m_format = Format::VCard;
        source.m_cards = VCard::read(source.m_text);
        return source;
    }
    source.m_separator = Csv::detectSeparator(source.m_text);
    source.readTable();
    return source;
}

void ImportSource::readTable()
{
    m_table = Csv::read(m_text, m_separator);
    if (m_table.unclosedQuoteLine)
        throw ExchangeError(ExchangeError::Kind::UnclosedQuote, m_path, {},
                            *m_table.unclosedQuoteLine);
    m_matches = matchColumns(firstRow());
}

void ImportSource::setSeparator(QChar separator)
{
    if (m_format != Format::Csv || separator == m_separator)
        return;
    m_separator = separator;
    readTable();
}

int ImportSource::columnCount() const
{
    int columns = 0;
    for (const Csv::Row &row : m_table.rows)
        columns = std::max(columns, int(row.fields.size()));
    return columns;
}

QStringList ImportSource::firstRow() const
{
    return m_table.rows.empty() ? QStringList() : m_table.rows.front().fields;
}

std::vector<ImportRow> ImportSource::rows(const AddressFields &sender) const
{
    std::vector<ImportRow> rows;
    if (m_format == Format::VCard) {
        rows.reserve(m_cards.size());
        for (const VCard::Card &card : m_cards) {
            ImportRow row {card.line, card.fields};
            if (!card.hasSender) {
                for (Field field : kSenderFields)
                    row.fields[field] = sender[field];
            }
            rows.push_back(std::move(row));
        }
    } else {
        const std::size_t first = m_matches.headerRow ? 1 : 0;
        rows.reserve(m_table.rows.size());
        for (std::size_t i = first; i < m_table.rows.size(); ++i)
            rows.push_back(
                {m_table.rows[i].line, fieldsOfRow(m_table.rows[i].fields, m_matches, sender)});
    }
    const PostalNames &names = PostalNames::installed();
    for (ImportRow &row : rows) {
        applyCourtesyLine(row.fields, m_courtesyLine);
        moveForeignPostcode(row.fields, names);
    }
    return rows;
}

ImportOutcome importRows(AddressArchive &archive, const std::vector<ImportRow> &rows)
{
    ImportOutcome outcome;
    outcome.read = int(rows.size());
    std::vector<AddressRecord> records;
    std::vector<int> lines;
    std::vector<QByteArray> keys;
    records.reserve(rows.size());
    lines.reserve(rows.size());
    keys.reserve(rows.size());
    QSet<QByteArray> wanted;
    wanted.reserve(qsizetype(rows.size()));
    for (const ImportRow &row : rows) {
        if (const auto problem = checkRow(row.fields)) {
            outcome.skipped.push_back({row.line, *problem});
            continue;
        }
        AddressRecord record;
        record.setText(Field::DeletedMark, QStringLiteral(" "));
        record.setAddressFields(row.fields);
        QByteArray key = keyOf(record.data());
        if (wanted.contains(key)) { // the same pair twice in the file: the first one is stored
            outcome.skipped.push_back({row.line, {RowProblem::Reason::Duplicate, {}, {}}});
            continue;
        }
        wanted.insert(key);
        records.push_back(record);
        lines.push_back(row.line);
        keys.push_back(std::move(key));
    }
    const QSet<QByteArray> stored = storedAmong(archive, wanted);
    if (!stored.isEmpty()) {
        std::vector<AddressRecord> fresh;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (stored.contains(keys[i]))
                outcome.skipped.push_back({lines[i], {RowProblem::Reason::Duplicate, {}, {}}});
            else
                fresh.push_back(records[i]);
        }
        records = std::move(fresh);
    }
    if (!records.empty())
        archive.appendAll(records);
    outcome.stored = int(records.size());
    std::stable_sort(outcome.skipped.begin(), outcome.skipped.end(),
                     [](const SkippedRow &a, const SkippedRow &b) { return a.line < b.line; });
    return outcome;
}

AddressFields senderOfLastLiveRecord(const AddressArchive &archive)
{
    qint64 last = -1;
    archive.scan([&last](qint64 index, const char *record) {
        if (!AddressRecord::isDeletedMark(record))
            last = index;
    });
    AddressFields sender;
    if (last < 0)
        return sender;
    AddressRecord record;
    archive.readAt(last, record);
    for (Field field : kSenderFields)
        sender[field] = record.text(field);
    return sender;
}

#include "AddressImport.h"

#include "postal/PostalNames.h"

#include "ExchangeError.h"

#include "archive/AddressRecord.h"
#include "common/Cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    if (qint64(info.st_size) > ImportSource::sizeLimit()) {
        ::close(fd);
        throw ExchangeError::tooLarge(path, info.st_size, ImportSource::sizeLimit());
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size));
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

// The pairs of the archive and of the rows stored so far, by a hash of their key and the index of
// one pair with that hash: the key itself is read back from the file when a hash matches, so the
// index holds 12 bytes a pair whatever the pairs hold, and only two different pairs with one hash
// (which hardly ever happens) cost a pass over the file.
class PairIndex
{
public:
    explicit PairIndex(qint64 expected) { resize(capacityFor(expected)); }

    // Notes the pair unless one of that hash is there already: equal pairs are noted once.
    bool insertIfNew(quint64 hash, qint64 index)
    {
        if (anyOf(hash, [](qint64) { return true; }))
            return false;
        if ((m_used + 1) * 4 > qint64(m_indices.size()) * 3)
            resize(m_indices.size() * 2);
        place(hash, quint32(index));
        ++m_used;
        return true;
    }
    // Calls visit with the index of each pair whose hash is this one, until it returns true.
    template<typename Visit> bool anyOf(quint64 hash, Visit visit) const
    {
        const std::size_t mask = m_indices.size() - 1;
        for (std::size_t slot = hash & mask; m_indices[slot] != kEmpty; slot = (slot + 1) & mask) {
            if (m_hashes[slot] == hash && visit(qint64(m_indices[slot])))
                return true;
        }
        return false;
    }

private:
    static constexpr quint32 kEmpty = 0xFFFFFFFF;

    static std::size_t capacityFor(qint64 expected)
    {
        std::size_t capacity = 64;
        while (qint64(capacity) * 3 < expected * 4)
            capacity *= 2;
        return capacity;
    }
    void place(quint64 hash, quint32 index)
    {
        const std::size_t mask = m_indices.size() - 1;
        std::size_t slot = hash & mask;
        while (m_indices[slot] != kEmpty)
            slot = (slot + 1) & mask;
        m_hashes[slot] = hash;
        m_indices[slot] = index;
    }
    void resize(std::size_t capacity)
    {
        std::vector<quint64> hashes(capacity);
        std::vector<quint32> indices(capacity, kEmpty);
        hashes.swap(m_hashes);
        indices.swap(m_indices);
        for (std::size_t slot = 0; slot < indices.size(); ++slot) {
            if (indices[slot] != kEmpty)
                place(hashes[slot], indices[slot]);
        }
    }

    std::vector<quint64> m_hashes;
    std::vector<quint32> m_indices;
    qint64 m_used = 0;
};

quint64 hashOfKey(const QByteArray &key)
{
    return quint64(qHash(key, 0x5eed));
}

bool holdsLivePair(const AddressArchive &archive, AddressArchive::BulkAppend &append,
                   const QByteArray &key)
{
    append.flush(); // the pass reads the rows added so far too
    bool found = false;
    archive.scanChunks([&](qint64, const char *records, qint64 count) {
        for (qint64 i = 0; i < count && !found; ++i) {
            const char *record = records + i * AddressRecord::kSize;
            found = !AddressRecord::isDeletedMark(record) && keyOf(record) == key;
        }
        return !found;
    });
    return found;
}

} // namespace

ImportSource ImportSource::load(const QString &path)
{
    try {
        const QByteArray bytes = fileBytes(path);
        return fromBytes(bytes, path);
    } catch (const std::bad_alloc &) {
        throw ExchangeError::tooLarge(path, QFileInfo(path).size(), sizeLimit());
    }
}

qint64 ImportSource::sizeLimit()
{
    constexpr qint64 kBytesHeldPerByte = 12;
    qint64 memory = qint64(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE);
    rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        memory = std::min(memory, qint64(limit.rlim_cur));
    return memory / kBytesHeldPerByte;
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
            ImportRow row {card.line, card.fields, {}, {}};
            if (card.ownExport)
                keepOwnPostalCodes(row.fields, row.keptPostalCodes);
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
            rows.push_back({m_table.rows[i].line,
                            fieldsOfRow(m_table.rows[i].fields, m_matches, sender),
                            {},
                            {}});
    }
    const bool spreadsheet = m_format == Format::Csv;
    // An empty province, a table's column left empty or none at all (many address books have
    // none), gets the town's sigla as the window's town box gives it; a province given is kept.
    const PostalNames &names = PostalNames::installed();
    for (ImportRow &row : rows) {
        applyCourtesyLine(row.fields, m_courtesyLine);
        moveForeignPostcode(row.fields, names);
        fillProvinceFromTown(row.fields, names);
        if (spreadsheet)
            row.completed = completePostalCodes(row.fields, row.keptPostalCodes);
    }
    return rows;
}

ImportOutcome importRows(AddressArchive &archive, const std::vector<ImportRow> &rows)
{
    ImportOutcome outcome;
    outcome.read = int(rows.size());
    // From here on no other copy writes: the duplicates and the record limit are checked against
    // the archive as the rows go in.
    AddressArchive::BulkAppend append(archive);
    PairIndex pairs(append.firstIndex() + qint64(rows.size()));
    archive.scan([&pairs](qint64 index, const char *record) {
        if (!AddressRecord::isDeletedMark(record))
            pairs.insertIfNew(hashOfKey(keyOf(record)), index);
    });
    AddressRecord other;
    for (const ImportRow &row : rows) {
        if (const auto problem = checkRow(row.fields, row.keptPostalCodes)) {
            outcome.skipped.push_back({row.line, *problem});
            continue;
        }
        AddressRecord record;
        record.setText(Field::DeletedMark, QStringLiteral(" "));
        record.setAddressFields(row.fields);
        const QByteArray key = keyOf(record.data());
        const quint64 hash = hashOfKey(key);
        // The same pair in the archive or earlier in the file: the first one stays.
        bool duplicate = false;
        if (pairs.anyOf(hash, [](qint64) { return true; })) {
            duplicate = pairs.anyOf(hash, [&](qint64 index) {
                append.readAt(index, other);
                return keyOf(other.data()) == key;
            });
            if (!duplicate) // another pair with that hash: the whole file tells
                duplicate = holdsLivePair(archive, append, key);
        }
        if (duplicate) {
            outcome.skipped.push_back({row.line, {RowProblem::Reason::Duplicate, {}, {}}});
            continue;
        }
        const qint64 before = append.added();
        append.add(record);
        if (append.added() > before)
            pairs.insertIfNew(hash, append.firstIndex() + before);
        for (const CompletedPostalCode &code : row.completed)
            outcome.completed.push_back({row.line, code});
    }
    append.commit();
    outcome.stored = int(append.added());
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

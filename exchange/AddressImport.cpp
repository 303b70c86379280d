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
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file to import, read with the system's calls so that a failure keeps its errno.
class ImportFile
{
public:
    explicit ImportFile(const QString &path) : m_path(path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (m_fd < 0)
            throw ExchangeError(ExchangeError::Kind::CannotRead, path, FileFailure::system(errno));
        struct stat info = {};
        if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            const FileFailure failure = S_ISDIR(info.st_mode)
                ? FileFailure::system(EISDIR)
                : FileFailure {FileFailure::Kind::NotARegularFile};
            ::close(m_fd);
            throw ExchangeError(ExchangeError::Kind::CannotRead, path, failure);
        }
        m_size = qint64(info.st_size);
    }
    ~ImportFile() { ::close(m_fd); }
    ImportFile(const ImportFile &) = delete;
    ImportFile &operator=(const ImportFile &) = delete;

    qint64 size() const { return m_size; }
    bool atEnd() const { return m_eof; }
    void seek(qint64 offset)
    {
        if (::lseek(m_fd, off_t(offset), SEEK_SET) < 0)
            throw ExchangeError(ExchangeError::Kind::CannotRead, m_path,
                                FileFailure::system(errno));
    }
    // Appends at most count more bytes (fewer only at the end) to bytes.
    void readInto(QByteArray &bytes, qint64 count)
    {
        char buffer[65536];
        while (count > 0 && !m_eof) {
            const ssize_t n = ::read(m_fd, buffer, size_t(std::min<qint64>(count, sizeof buffer)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw ExchangeError(ExchangeError::Kind::CannotRead, m_path,
                                    FileFailure::system(errno));
            m_eof = n == 0;
            bytes.append(buffer, n);
            count -= n;
        }
    }

private:
    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
    bool m_eof = false;
};

// The rest of a large table is read in parts this large: its rows, fields and records take about
// twelve times their bytes while they are checked and stored.
constexpr qint64 kPartBytes = 256 << 10;

// The next part of a large table: whole lines of about kPartBytes, more when a quoted field
// runs on. bytes holds what the part before left after its last line; the part is cut off it.
struct TablePart
{
    QString text;
    Csv::Table table;
};
bool readTablePart(ImportFile &file, QByteArray &bytes, TextDecoding::Encoding encoding,
                   QChar separator, TablePart &part)
{
    for (;;) {
        file.readInto(bytes, kPartBytes);
        if (bytes.isEmpty())
            return false;
        const qsizetype cut
            = file.atEnd() ? bytes.size() : TextDecoding::endOfLastLine(bytes, encoding);
        if (cut == 0)
            continue; // a line longer than a part
        part.text = TextDecoding::decodePart(bytes.left(cut), encoding);
        part.table = Csv::read(part.text, separator);
        if (part.table.unclosedQuoteLine && !file.atEnd())
            continue; // the quoted field goes on in the next bytes
        bytes.remove(0, cut);
        return true;
    }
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
        ImportFile file(path);
        QByteArray head;
        file.readInto(head, kHeadBytes);
        if (file.atEnd())
            return fromBytes(head, path);
        const TextDecoding::DecodedText start = TextDecoding::decode(head);
        const bool vcardName = path.endsWith(QLatin1String(".vcf"), Qt::CaseInsensitive)
            || path.endsWith(QLatin1String(".vcard"), Qt::CaseInsensitive);
        if (vcardName || VCard::looksLikeVCard(start.text)) {
            if (file.size() > sizeLimit())
                throw ExchangeError::tooLarge(path, file.size(), sizeLimit());
            file.readInto(head, std::numeric_limits<qint64>::max());
            return fromBytes(head, path);
        }
        // A large table: the head holds its first whole lines, and a quoted field that runs on.
        const QChar separator = Csv::detectSeparator(start.text);
        for (;;) {
            const qsizetype cut = TextDecoding::endOfLastLine(head, start.encoding);
            if (cut > 0) {
                const QByteArray lines = head.left(cut);
                const QString text = TextDecoding::decode(lines).text;
                if (!Csv::read(text, separator).unclosedQuoteLine || file.atEnd()) {
                    ImportSource source = fromBytes(lines, path);
                    source.m_restFrom = cut == head.size() && file.atEnd() ? -1 : cut;
                    source.m_fileSize = file.size();
                    source.m_headLines = source.m_table.lineBreaks;
                    return source;
                }
            }
            if (file.atEnd())
                return fromBytes(head, path);
            file.readInto(head, kHeadBytes);
        }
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
    if (m_format == Format::Csv)
        return rowsOfTable(m_table, m_matches.headerRow ? 1 : 0, 0, sender);
    std::vector<ImportRow> rows;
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
    applyPostalSteps(rows);
    return rows;
}

std::vector<ImportRow> ImportSource::rowsOfTable(const Csv::Table &table, std::size_t first,
                                                 int lineOffset, const AddressFields &sender) const
{
    std::vector<ImportRow> rows;
    rows.reserve(table.rows.size());
    for (std::size_t i = first; i < table.rows.size(); ++i)
        rows.push_back({table.rows[i].line + lineOffset,
                        fieldsOfRow(table.rows[i].fields, m_matches, sender),
                        {},
                        {}});
    applyPostalSteps(rows);
    return rows;
}

void ImportSource::applyPostalSteps(std::vector<ImportRow> &rows) const
{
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
}

void ImportSource::forEachPart(const AddressFields &sender, const RowsTaker &take) const
{
    take(rows(sender));
    if (holdsWholeFile())
        return;
    ImportFile file(m_path);
    file.seek(m_restFrom);
    QByteArray bytes;
    TablePart part;
    int lineOffset = m_headLines;
    while (readTablePart(file, bytes, m_encoding, m_separator, part)) {
        if (part.table.unclosedQuoteLine)
            throw ExchangeError(ExchangeError::Kind::UnclosedQuote, m_path, {},
                                *part.table.unclosedQuoteLine + lineOffset);
        take(rowsOfTable(part.table, 0, lineOffset, sender));
        lineOffset += part.table.lineBreaks;
    }
}

qint64 ImportSource::estimatedRowCount() const
{
    const qint64 headRows
        = m_format == Format::Csv ? qint64(m_table.rows.size()) : qint64(m_cards.size());
    if (holdsWholeFile() || headRows == 0)
        return headRows;
    return qint64(double(headRows) * double(m_fileSize) / double(m_restFrom)) + 1;
}

namespace {

// One import under the archive's lock: the rows handed to take() are checked and added as they
// come, and commit() stores them all or, when it raises, none.
class ImportStep
{
public:
    ImportStep(AddressArchive &archive, qint64 expectedRows)
        : m_archive(archive), m_append(archive), m_pairs(m_append.firstIndex() + expectedRows)
    {
        // From here on no other copy writes: the duplicates and the record limit are checked
        // against the archive as the rows go in.
        archive.scan([this](qint64 index, const char *record) {
            if (!AddressRecord::isDeletedMark(record))
                m_pairs.insertIfNew(hashOfKey(keyOf(record)), index);
        });
    }

    void take(const std::vector<ImportRow> &rows)
    {
        m_outcome.read += int(rows.size());
        for (const ImportRow &row : rows)
            takeRow(row);
    }

    ImportOutcome commit()
    {
        m_append.commit();
        m_outcome.stored = int(m_append.added());
        return m_outcome;
    }

private:
    void takeRow(const ImportRow &row)
    {
        if (const auto problem = checkRow(row.fields, row.keptPostalCodes)) {
            m_outcome.skipped.push_back({row.line, *problem});
            return;
        }
        AddressRecord record;
        record.setText(Field::DeletedMark, QStringLiteral(" "));
        record.setAddressFields(row.fields);
        const QByteArray key = keyOf(record.data());
        const quint64 hash = hashOfKey(key);
        // The same pair in the archive or earlier in the file: the first one stays.
        bool duplicate = false;
        if (m_pairs.anyOf(hash, [](qint64) { return true; })) {
            duplicate = m_pairs.anyOf(hash, [&](qint64 index) {
                m_append.readAt(index, m_other);
                return keyOf(m_other.data()) == key;
            });
            if (!duplicate) // another pair with that hash: the whole file tells
                duplicate = holdsLivePair(m_archive, m_append, key);
        }
        if (duplicate) {
            m_outcome.skipped.push_back({row.line, {RowProblem::Reason::Duplicate, {}, {}}});
            return;
        }
        const qint64 before = m_append.added();
        m_append.add(record);
        if (m_append.added() > before)
            m_pairs.insertIfNew(hash, m_append.firstIndex() + before);
        for (const CompletedPostalCode &code : row.completed)
            m_outcome.completed.push_back({row.line, code});
    }

    AddressArchive &m_archive;
    AddressArchive::BulkAppend m_append;
    PairIndex m_pairs;
    AddressRecord m_other;
    ImportOutcome m_outcome;
};

} // namespace

ImportOutcome importRows(AddressArchive &archive, const std::vector<ImportRow> &rows)
{
    ImportStep step(archive, qint64(rows.size()));
    step.take(rows);
    return step.commit();
}

ImportOutcome importRows(AddressArchive &archive, const ImportSource &source,
                         const AddressFields &sender)
{
    ImportStep step(archive, source.estimatedRowCount());
    source.forEachPart(sender, [&step](std::vector<ImportRow> &&rows) { step.take(rows); });
    return step.commit();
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

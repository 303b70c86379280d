#include "IniFile.h"

#include "common/Cp1252.h"
#include "common/Errors.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace IniFile {
namespace {

// A half-open run of bytes of the file's contents.
struct Span
{
    const char *begin = nullptr;
    const char *end = nullptr;

    qsizetype size() const { return end - begin; }
    bool isEmpty() const { return begin == end; }
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

Span trimmed(Span span)
{
    while (!span.isEmpty() && isBlank(*span.begin))
        ++span.begin;
    while (!span.isEmpty() && isBlank(span.end[-1]))
        --span.end;
    return span;
}

const char *find(Span span, char wanted)
{
    for (const char *p = span.begin; p != span.end; ++p) {
        if (*p == wanted)
            return p;
    }
    return nullptr;
}

// Case folding keeps the length of every Windows-1252 character, so a name of another length
// never matches and is not decoded at all.
bool sameName(Span name, QStringView wanted)
{
    return name.size() == wanted.size()
        && Cp1252::decode(name.begin, name.size()).compare(wanted, Qt::CaseInsensitive) == 0;
}

// Walks the contents one line at a time, each trimmed of blanks.
class LineReader
{
public:
    explicit LineReader(const QByteArray &contents)
        : m_next(contents.constData()), m_end(contents.constData() + contents.size())
    {
    }

    bool next(Span &line)
    {
        if (m_next == m_end)
            return false;
        const char *stop = m_next;
        while (stop != m_end && *stop != '\n' && *stop != '\r')
            ++stop;
        line = trimmed({m_next, stop});
        m_next = stop == m_end ? m_end : stop + 1;
        return true;
    }

private:
    const char *m_next = nullptr;
    const char *m_end = nullptr;
};

// The name of a "[section]" line, or nothing when the line is no section header.
std::optional<Span> sectionName(Span line)
{
    if (line.isEmpty() || *line.begin != '[')
        return std::nullopt;
    const char *close = find({line.begin + 1, line.end}, ']');
    if (!close)
        return std::nullopt;
    return trimmed({line.begin + 1, close});
}

// A value between one pair of the same quotes, single or double, is the text inside them.
Span withoutQuotes(Span text)
{
    const bool quoted = text.size() >= 2 && (*text.begin == '"' || *text.begin == '\'')
        && text.end[-1] == *text.begin;
    return quoted ? Span {text.begin + 1, text.end - 1} : text;
}

} // namespace

std::optional<QString> value(const QByteArray &contents, const QString &section, const QString &key)
{
    bool inSection = false;
    LineReader lines(contents);
    Span line;
    while (lines.next(line)) {
        if (const auto name = sectionName(line)) {
            if (inSection)
                return std::nullopt; // the first section of that name ended without the key
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        const char *equals = find(line, '=');
        if (!equals)
            continue;
        const Span name = trimmed({line.begin, equals});
        if (name.isEmpty() || !sameName(name, key))
            continue;
        const Span text = withoutQuotes(trimmed({equals + 1, line.end}));
        return Cp1252::decode(text.begin, std::min(text.size(), kMaxValueLength));
    }
    return std::nullopt;
}

std::vector<Section> sections(const QByteArray &contents)
{
    std::vector<Section> found;
    const auto named = [](const auto &items, const QString &name, const auto &nameOf) {
        return std::any_of(items.begin(), items.end(), [&](const auto &item) {
            return nameOf(item).compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    Section *current = nullptr; // null outside a section, and in one of a name seen before
    LineReader lines(contents);
    Span line;
    while (lines.next(line)) {
        if (const auto name = sectionName(line)) {
            const QString text = Cp1252::decode(name->begin, name->size());
            const bool seen
                = named(found, text, [](const Section &section) { return section.name; });
            current = seen ? nullptr : &found.emplace_back(Section {text, {}});
            continue;
        }
        const char *equals = current ? find(line, '=') : nullptr;
        if (!equals)
            continue;
        const Span name = trimmed({line.begin, equals});
        const QString key = Cp1252::decode(name.begin, name.size());
        if (name.isEmpty() || named(current->entries, key, [](const Entry &e) { return e.first; }))
            continue;
        const Span text = withoutQuotes(trimmed({equals + 1, line.end}));
        current->entries.emplace_back(
            key, Cp1252::decode(text.begin, std::min(text.size(), kMaxValueLength)));
    }
    return found;
}

std::optional<QByteArray> readFile(const QString &path)
{
    // A folder, a pipe or a device under the file's name is no settings file; reading a pipe
    // could wait for ever.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray contents = file.read(kMaxFileSize);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return contents;
}

QByteArray sectionText(const QString &section, const std::vector<Entry> &entries)
{
    const auto encoded = [](const QString &text) {
        auto bytes = Cp1252::encode(text);
        if (!bytes)
            throw EncodingError(Cp1252::firstUnencodable(text));
        return *bytes;
    };
    QByteArray text = '[' + encoded(section) + "]\r\n";
    for (const auto &[key, value] : entries)
        text += encoded(key) + '=' + encoded(value) + "\r\n";
    return text;
}

bool holdsLineBreak(QStringView text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace IniFile

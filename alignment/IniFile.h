#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

// The small INI files the program keeps, as bytes in Windows-1252, read the way a Windows profile
// reader reads them:
// - a line is "[section]" or "key=value"; every other line is skipped;
// - CR LF, LF and a lone CR all end a line;
// - section and key names match without regard to case, and blanks around names and values are
//   ignored; the value is the rest of the line as it stands (a comma is an ordinary character,
//   nothing is unescaped), except that one pair of the same quotes around it is dropped;
// - the first of two sections with the same name wins, and within it the first of two keys;
// - keys before the first section belong to no section.
namespace IniFile {

using Entry = std::pair<QString, QString>; // key, value

// More than a settings file ever holds; a larger file is read up to here and no further.
inline constexpr qsizetype kMaxFileSize = 16 * 1024 * 1024;
// A longer value is cut to this many characters, so a damaged file cannot fill a box with junk.
inline constexpr qsizetype kMaxValueLength = 2047;

// The value of the key in the section, or nothing when the section or the key is not there.
std::optional<QString> value(const QByteArray &contents, const QString &section,
                             const QString &key);

// The file's first kMaxFileSize bytes; nothing when it is not a regular file or cannot be read.
std::optional<QByteArray> readFile(const QString &path);

struct Section
{
    QString name;
    std::vector<Entry> entries;
};

// Every section of the contents as value() reads it, in the file's order: the first of two
// sections of the same name with its first key of each name, values trimmed, unquoted and cut as
// value() gives them. Keys before the first section and lines of no key are left out.
std::vector<Section> sections(const QByteArray &contents);

// One section and its keys, in the order given, with CR LF line ends.
// Throws EncodingError when a name or value holds a character that Windows-1252 has not.
// Precondition: no name or value holds a line break (see holdsLineBreak).
QByteArray sectionText(const QString &section, const std::vector<Entry> &entries);

// Whether the text could not stay on one line of the file.
bool holdsLineBreak(QStringView text);

} // namespace IniFile

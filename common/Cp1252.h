#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// The Windows-1252 code page, the only character set the archive and the settings file know.
// Every one of the 256 byte values decodes to a character and encodes back to the same byte:
// the five bytes Windows leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081 and so on.
namespace Cp1252 {

QChar decodeByte(unsigned char byte);
QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

// The byte for one UTF-16 unit, or nothing when the code page has no such character.
std::optional<unsigned char> encodeChar(QChar c);

// The whole text, or nothing when some character cannot be held (see firstUnencodable).
std::optional<QByteArray> encode(QStringView text);
// The same into out, which takes text.size() bytes; false when some character cannot be held,
// and then out holds nothing that counts.
bool encodeInto(QStringView text, char *out);

// The first character of the text that the code page cannot hold (a surrogate pair is returned
// whole), or an empty string when every character can be stored.
QString firstUnencodable(QStringView text);

} // namespace Cp1252

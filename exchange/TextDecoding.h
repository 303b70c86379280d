#pragma once

#include <QByteArray>
#include <QString>

// The text of a file another program wrote: the byte-order mark names its encoding; without one
// it is UTF-8 when the bytes are valid UTF-8, else Windows-1252, which every byte decodes in.
namespace TextDecoding {

enum class Encoding { Utf8WithMark, Utf16LE, Utf16BE, Utf8, Windows1252 };

struct DecodedText
{
    QString text;
    Encoding encoding = Encoding::Utf8;
};

DecodedText decode(const QByteArray &bytes);

} // namespace TextDecoding

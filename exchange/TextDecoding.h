#pragma once

#include <QByteArray>
#include <QString>

// The text of a file another program wrote: the byte-order mark names its encoding; without one,
// UTF-16 when every other byte of its start is zero (a text of Latin letters), UTF-8 when the
// bytes are valid UTF-8, else line by line: a line that is valid UTF-8 as UTF-8, any other as
// Windows-1252, which every byte decodes in (a file that two programs added lines to).
namespace TextDecoding {

enum class Encoding {
    Utf8WithMark,
    Utf16LE,
    Utf16BE,
    Utf16LEWithoutMark,
    Utf16BEWithoutMark,
    Utf8,
    Windows1252,
    Utf8AndWindows1252, // some lines one, some the other
};

struct DecodedText
{
    QString text;
    Encoding encoding = Encoding::Utf8;
};

DecodedText decode(const QByteArray &bytes);

// A later part of a file whose start decoded as encoding, starting at a character: UTF-16 as the
// start was, any other as decode() reads it (a line that is not UTF-8 in Windows-1252).
QString decodePart(const QByteArray &bytes, Encoding encoding);

// Where the bytes' last line break (LF, CR, or CR LF) ends, in the encoding's code units; 0 when
// they hold none. A CR at the very end is left out: its LF may follow in the next part.
qsizetype endOfLastLine(QByteArrayView bytes, Encoding encoding);

} // namespace TextDecoding

#include "TextDecoding.h"

#include "common/Cp1252.h"

#include <QStringDecoder>

#include <optional>

namespace TextDecoding {
namespace {

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// UTF-16 without a mark, told by the zero high bytes of Latin letters: LE when the bytes at odd
// places of the start are nearly all zero and those at even places are not, BE the other way.
std::optional<Encoding> utf16WithoutMark(QByteArrayView bytes)
{
    const qsizetype looked = std::min<qsizetype>(bytes.size(), 4096) & ~qsizetype(1);
    if (looked < 4)
        return std::nullopt;
    qsizetype zeroEven = 0;
    qsizetype zeroOdd = 0;
    for (qsizetype i = 0; i < looked; i += 2) {
        zeroEven += bytes[i] == '\0';
        zeroOdd += bytes[i + 1] == '\0';
    }
    const qsizetype pairs = looked / 2;
    if (zeroOdd * 10 >= pairs * 7 && zeroEven * 10 <= pairs)
        return Encoding::Utf16LEWithoutMark;
    if (zeroEven * 10 >= pairs * 7 && zeroOdd * 10 <= pairs)
        return Encoding::Utf16BEWithoutMark;
    return std::nullopt;
}

// Each line in UTF-8 where it is valid UTF-8, else in Windows-1252: a line break is the same
// byte in both.
DecodedText decodeByLine(QByteArrayView bytes)
{
    DecodedText decoded {QString(), Encoding::Windows1252};
    decoded.text.reserve(bytes.size());
    bool anyUtf8 = false;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView line = bytes.sliced(start, end - start);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(line);
        if (utf8.hasError()) {
            decoded.text += Cp1252::decode(line.toByteArray());
        } else {
            decoded.text += text;
            anyUtf8 = anyUtf8 || text.size() != line.size(); // held a letter beyond ASCII
        }
        start = end;
    }
    if (anyUtf8)
        decoded.encoding = Encoding::Utf8AndWindows1252;
    return decoded;
}

} // namespace

DecodedText decode(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        return {decodeWith(QStringConverter::Utf8, view.sliced(3)), Encoding::Utf8WithMark};
    if (view.startsWith("\xFF\xFE"))
        return {decodeWith(QStringConverter::Utf16LE, view.sliced(2)), Encoding::Utf16LE};
    if (view.startsWith("\xFE\xFF"))
        return {decodeWith(QStringConverter::Utf16BE, view.sliced(2)), Encoding::Utf16BE};
    if (const auto utf16 = utf16WithoutMark(view))
        return {decodeWith(*utf16 == Encoding::Utf16LEWithoutMark ? QStringConverter::Utf16LE
                                                                  : QStringConverter::Utf16BE,
                           view),
                *utf16};
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return {std::move(text), Encoding::Utf8};
    return decodeByLine(view);
}

QString decodePart(const QByteArray &bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16LE:
    case Encoding::Utf16LEWithoutMark:
        return decodeWith(QStringConverter::Utf16LE, bytes);
    case Encoding::Utf16BE:
    case Encoding::Utf16BEWithoutMark:
        return decodeWith(QStringConverter::Utf16BE, bytes);
    case Encoding::Utf8WithMark:
    case Encoding::Utf8:
    case Encoding::Windows1252:
    case Encoding::Utf8AndWindows1252:
        break;
    }
    return decode(bytes).text;
}

qsizetype endOfLastLine(QByteArrayView bytes, Encoding encoding)
{
    const bool le = encoding == Encoding::Utf16LE || encoding == Encoding::Utf16LEWithoutMark;
    const bool be = encoding == Encoding::Utf16BE || encoding == Encoding::Utf16BEWithoutMark;
    const qsizetype unit = le || be ? 2 : 1;
    // The character of the code unit at i, when it is a line break's.
    const auto breakAt = [&](qsizetype i) -> char {
        if (unit == 1)
            return bytes[i] == '\n' || bytes[i] == '\r' ? bytes[i] : '\0';
        const char low = le ? bytes[i] : bytes[i + 1];
        const char high = le ? bytes[i + 1] : bytes[i];
        return high == '\0' && (low == '\n' || low == '\r') ? low : '\0';
    };
    for (qsizetype i = (bytes.size() / unit - 1) * unit; i >= 0; i -= unit) {
        const char c = breakAt(i);
        if (c == '\n' || (c == '\r' && i + unit < (bytes.size() / unit) * unit))
            return i + unit;
    }
    return 0;
}

} // namespace TextDecoding

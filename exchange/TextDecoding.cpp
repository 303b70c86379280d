#include "TextDecoding.h"

#include "common/Cp1252.h"

#include <QStringDecoder>

namespace TextDecoding {
namespace {

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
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
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return {std::move(text), Encoding::Utf8};
    return {Cp1252::decode(bytes), Encoding::Windows1252};
}

} // namespace TextDecoding

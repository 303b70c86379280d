#include "EnvelopeFormat.h"

namespace {

// Whole millimetres: digits only, so "220.5", "2e2" or "-90" are no size.
int wholeMm(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 4)
        return -1;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    return digits.toInt();
}

// An IPP keyword: what a tray's name must be to go into a job.
bool isKeyword(const QString &text)
{
    if (text.isEmpty() || text.size() > 255)
        return false;
    for (const QChar c : text) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_' || c == u'.';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

namespace EnvelopeFormatText {

EnvelopeFormat toFormat(const Keys &keys)
{
    EnvelopeFormat result;
    result.turn = turnFromKey(keys.turn).value_or(PageTurn::Printer);
    if (isKeyword(keys.tray.trimmed()))
        result.tray = keys.tray.trimmed();
    result.capitals
        = keys.capitals.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    const PaperFormat paper = paperFromKey(keys.format).value_or(PaperFormat::A4);
    if (paper != PaperFormat::Custom) {
        result.paper = paper;
        return result;
    }
    const int width = wholeMm(keys.width);
    const int height = wholeMm(keys.height);
    if (EnvelopeFormat::isCustomSizeAllowed(width, height)) {
        result.paper = PaperFormat::Custom;
        result.widthMm = width;
        result.heightMm = height;
    }
    return result;
}

Keys fromFormat(const EnvelopeFormat &format)
{
    Keys keys;
    keys.format = paperKey(format.paper);
    if (format.paper == PaperFormat::Custom) {
        keys.width = QString::number(format.widthMm);
        keys.height = QString::number(format.heightMm);
    }
    keys.turn = turnKey(format.turn);
    keys.tray = format.tray;
    keys.capitals = format.capitals ? QStringLiteral("SI") : QStringLiteral("NO");
    return keys;
}

} // namespace EnvelopeFormatText

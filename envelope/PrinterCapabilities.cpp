#include "PrinterCapabilities.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace {

// Drivers list papers in whole points (DL 311 x 623 or 312 x 624 pt): within this of the size.
constexpr double kSizeToleranceMm = 1.0;

QSizeF portraitMm(const EnvelopeFormat &format)
{
    return format.sizeMm().transposed();
}

bool sameSize(const QSizeF &a, const QSizeF &b)
{
    return std::abs(a.width() - b.width()) <= kSizeToleranceMm
        && std::abs(a.height() - b.height()) <= kSizeToleranceMm;
}

bool within(const CustomSizes &range, const QSizeF &size)
{
    return size.width() >= range.minMm.width() - kSizeToleranceMm
        && size.width() <= range.maxMm.width() + kSizeToleranceMm
        && size.height() >= range.minMm.height() - kSizeToleranceMm
        && size.height() <= range.maxMm.height() + kSizeToleranceMm;
}

// A PPD's text is in its own encoding; the translations CUPS's tools write are UTF-8, older
// files Latin-1.
QString ppdString(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// "*InputSlot Manual/Manual Feed: ..." after the keyword: the choice and its words (the choice
// itself when the line gives none).
std::pair<QByteArray, QString> choiceAndWords(const QByteArray &rest)
{
    const QByteArray head = rest.left(rest.indexOf(':')).trimmed();
    const qsizetype slash = head.indexOf('/');
    if (slash < 0)
        return {head, QString::fromLatin1(head)};
    return {head.left(slash), ppdString(head.mid(slash + 1)).trimmed()};
}

} // namespace

const PrinterMedia *PrinterCapabilities::listedMedia(const EnvelopeFormat &format) const
{
    const QSizeF size = portraitMm(format);
    const auto found = std::find_if(media.begin(), media.end(), [&size](const PrinterMedia &m) {
        return sameSize(m.sizeMm, size);
    });
    return found == media.end() ? nullptr : &*found;
}

bool PrinterCapabilities::takes(const EnvelopeFormat &format) const
{
    return listedMedia(format) || (custom && within(*custom, portraitMm(format)));
}

std::optional<QMarginsF> PrinterCapabilities::marginsOf(const EnvelopeFormat &format) const
{
    if (const PrinterMedia *listed = listedMedia(format))
        return listed->marginsMm;
    if (custom && within(*custom, portraitMm(format)))
        return custom->marginsMm;
    return defaultMarginsMm;
}

PageTurn quarterTurn(PageTurn turn, LandscapeTurn driver)
{
    if (turn != PageTurn::Printer)
        return turn;
    return driver == LandscapeTurn::Anticlockwise ? PageTurn::Left : PageTurn::Right;
}

const InputTray *PrinterCapabilities::tray(const QByteArray &source) const
{
    const auto found = std::find_if(trays.begin(), trays.end(),
                                    [&source](const InputTray &t) { return t.source == source; });
    return found == trays.end() ? nullptr : &*found;
}

namespace PpdText {

Facts read(const QByteArray &ppd)
{
    Facts facts;
    QList<std::pair<QByteArray, QString>> italian;
    for (const QByteArray &raw : ppd.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("*LandscapeOrientation:")) {
            const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
            facts.landscape
                = value == "Plus90" ? LandscapeTurn::Anticlockwise : LandscapeTurn::Clockwise;
        } else if (line.startsWith("*InputSlot ")) {
            const auto [choice, words] = choiceAndWords(line.mid(11));
            facts.inputSlots.push_back({QByteArray(), choice, words});
        } else if (line.startsWith("*it.InputSlot ")) {
            italian.append(choiceAndWords(line.mid(14)));
        }
    }
    for (const auto &[choice, words] : italian) {
        for (InputTray &inputSlot : facts.inputSlots) {
            if (inputSlot.slot == choice && !words.isEmpty())
                inputSlot.words = words;
        }
    }
    return facts;
}

} // namespace PpdText

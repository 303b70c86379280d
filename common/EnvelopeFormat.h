#pragma once

#include <QSizeF>
#include <QString>

#include <algorithm>
#include <optional>

// The paper the envelope is printed on, and which way the page goes onto it. Kept in Allinea.ini's
// [BUSTA] section; a file without it gives the default, the A4 sheet turned by the printer.
enum class PaperFormat { A4, DL, C6, C65, C5, C4, Custom };
enum class PageTurn { Printer, Left, Right }; // ROTAZIONE = STAMPANTE, SINISTRA, DESTRA

struct EnvelopeFormat
{
    // The sizes a custom page may have, in whole millimetres across and down the landscape page.
    static constexpr int kMinWidthMm = 90;
    static constexpr int kMaxWidthMm = 330;
    static constexpr int kMinHeightMm = 90;
    static constexpr int kMaxHeightMm = 250;
    static bool isCustomSizeAllowed(int width, int height)
    {
        return width >= kMinWidthMm && width <= kMaxWidthMm && height >= kMinHeightMm
            && height <= kMaxHeightMm;
    }

    PaperFormat paper = PaperFormat::A4;
    int widthMm = 0; // Custom only
    int heightMm = 0;
    PageTurn turn = PageTurn::Printer;

    // The page in millimetres, always landscape (wider than high): A4 297 x 210.
    QSizeF sizeMm() const
    {
        switch (paper) {
        case PaperFormat::A4:
            return {297, 210};
        case PaperFormat::DL:
            return {220, 110};
        case PaperFormat::C6:
            return {162, 114};
        case PaperFormat::C65:
            return {229, 114};
        case PaperFormat::C5:
            return {229, 162};
        case PaperFormat::C4:
            return {324, 229};
        case PaperFormat::Custom:
            break;
        }
        return {qreal(std::max(widthMm, heightMm)), qreal(std::min(widthMm, heightMm))};
    }

    // The media's PWG name, short side first: iso_dl_110x220mm ..., custom_WxHmm for the others.
    QString mediaName() const
    {
        switch (paper) {
        case PaperFormat::A4:
            return QStringLiteral("iso_a4_210x297mm");
        case PaperFormat::DL:
            return QStringLiteral("iso_dl_110x220mm");
        case PaperFormat::C6:
            return QStringLiteral("iso_c6_114x162mm");
        case PaperFormat::C65:
            return QStringLiteral("iso_c6c5_114x229mm");
        case PaperFormat::C5:
            return QStringLiteral("iso_c5_162x229mm");
        case PaperFormat::C4:
            return QStringLiteral("iso_c4_229x324mm");
        case PaperFormat::Custom:
            break;
        }
        const QSizeF size = sizeMm();
        return QStringLiteral("custom_%1x%2mm").arg(int(size.height())).arg(int(size.width()));
    }

    bool operator==(const EnvelopeFormat &other) const
    {
        return paper == other.paper && turn == other.turn
            && (paper != PaperFormat::Custom
                || (widthMm == other.widthMm && heightMm == other.heightMm));
    }
    bool operator!=(const EnvelopeFormat &other) const { return !(*this == other); }
};

// The keys' text in Allinea.ini: FORMATO (A4, DL, C6, C65, C5, C4, ALTRO) and ROTAZIONE
// (STAMPANTE, SINISTRA, DESTRA); LARGHEZZA and ALTEZZA are whole millimetres.
namespace EnvelopeFormatText {

inline QString paperKey(PaperFormat paper)
{
    switch (paper) {
    case PaperFormat::A4:
        return QStringLiteral("A4");
    case PaperFormat::DL:
        return QStringLiteral("DL");
    case PaperFormat::C6:
        return QStringLiteral("C6");
    case PaperFormat::C65:
        return QStringLiteral("C65");
    case PaperFormat::C5:
        return QStringLiteral("C5");
    case PaperFormat::C4:
        return QStringLiteral("C4");
    case PaperFormat::Custom:
        break;
    }
    return QStringLiteral("ALTRO");
}

inline std::optional<PaperFormat> paperFromKey(const QString &text)
{
    for (PaperFormat paper : {PaperFormat::A4, PaperFormat::DL, PaperFormat::C6, PaperFormat::C65,
                              PaperFormat::C5, PaperFormat::C4, PaperFormat::Custom}) {
        if (text.trimmed().compare(paperKey(paper), Qt::CaseInsensitive) == 0)
            return paper;
    }
    return std::nullopt;
}

inline QString turnKey(PageTurn turn)
{
    switch (turn) {
    case PageTurn::Printer:
        return QStringLiteral("STAMPANTE");
    case PageTurn::Left:
        return QStringLiteral("SINISTRA");
    case PageTurn::Right:
        break;
    }
    return QStringLiteral("DESTRA");
}

inline std::optional<PageTurn> turnFromKey(const QString &text)
{
    for (PageTurn turn : {PageTurn::Printer, PageTurn::Left, PageTurn::Right}) {
        if (text.trimmed().compare(turnKey(turn), Qt::CaseInsensitive) == 0)
            return turn;
    }
    return std::nullopt;
}

// The section [BUSTA] and its keys.
inline constexpr const char *kSection = "BUSTA";
inline constexpr const char *kFormatKey = "FORMATO";
inline constexpr const char *kWidthKey = "LARGHEZZA";
inline constexpr const char *kHeightKey = "ALTEZZA";
inline constexpr const char *kTurnKey = "ROTAZIONE";

// The four keys' values as the file holds them; a missing key is an empty text.
struct Keys
{
    QString format;
    QString width;
    QString height;
    QString turn;

    bool operator==(const Keys &other) const
    {
        return format == other.format && width == other.width && height == other.height
            && turn == other.turn;
    }
};

// An unknown format, or ALTRO whose sizes are not whole millimetres within the allowed sizes,
// gives the default page (A4); an unknown turn gives the printer's turn. Nothing else is guessed:
// a damaged section prints as a file without one.
EnvelopeFormat toFormat(const Keys &keys);
// The keys written for the format; width and height only for ALTRO (empty otherwise).
Keys fromFormat(const EnvelopeFormat &format);

} // namespace EnvelopeFormatText

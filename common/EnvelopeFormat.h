#pragma once

#include <QSizeF>
#include <QString>

#include <algorithm>
#include <optional>

// The paper the envelope is printed on, and which way the page goes onto it. Kept in Allinea.ini's
// [BUSTA] section; a file without it gives the default, the A4 sheet turned by the printer.
// Each paper is one row of kPaperFormats below, in this order.
enum class PaperFormat { A4, DL, C6, C65, C5, C4, IT, Custom };
enum class PageTurn { Printer, Left, Right }; // ROTAZIONE = STAMPANTE, SINISTRA, DESTRA

// One paper: how the settings file, the print service, a PPD driver and the user name it, and its
// size across and down the landscape page. BUSTA lists the papers in the table's order.
struct PaperFormatRow
{
    PaperFormat paper;
    const char *key; // FORMATO in Allinea.ini
    const char *pwgName; // the IPP media, short side first; empty for a size of one's own
    const char *ppdName; // the PageSize a PPD driver lists it as
    int widthMm; // landscape: 0 for a size of one's own
    int heightMm;
    const char *name; // in a sentence: "il formato C4 (324 × 229 mm)"
    const char *choice; // the choice in BUSTA
    const char *words; // the preview's description of the page
    const char *objectName; // the choice's radio button
};

inline constexpr PaperFormatRow kPaperFormats[] = {
    {PaperFormat::A4, "A4", "iso_a4_210x297mm", "A4", 297, 210, "A4", "Foglio A4 orizzontale",
     "Foglio A4 orizzontale (297 × 210 mm)", "FormatoA4"},
    {PaperFormat::DL, "DL", "iso_dl_110x220mm", "EnvDL", 220, 110, "DL", "DL (220 × 110 mm)",
     "Busta DL (220 × 110 mm)", "FormatoDL"},
    {PaperFormat::C6, "C6", "iso_c6_114x162mm", "EnvC6", 162, 114, "C6", "C6 (162 × 114 mm)",
     "Busta C6 (162 × 114 mm)", "FormatoC6"},
    {PaperFormat::C65, "C65", "iso_c6c5_114x229mm", "EnvC65", 229, 114, "C6/C5",
     "C6/C5 (229 × 114 mm)", "Busta C6/C5 (229 × 114 mm)", "FormatoC65"},
    {PaperFormat::C5, "C5", "iso_c5_162x229mm", "EnvC5", 229, 162, "C5", "C5 (229 × 162 mm)",
     "Busta C5 (229 × 162 mm)", "FormatoC5"},
    {PaperFormat::C4, "C4", "iso_c4_229x324mm", "EnvC4", 324, 229, "C4", "C4 (324 × 229 mm)",
     "Busta C4 (324 × 229 mm)", "FormatoC4"},
    {PaperFormat::IT, "IT", "om_italian_110x230mm", "EnvItalian", 230, 110,
     "Busta americana 11 × 23", "Busta americana 11 × 23 (230 × 110 mm)",
     "Busta americana 11 × 23 (230 × 110 mm)", "FormatoIT"},
    // "%1 × %2 mm" take the page's width and height.
    {PaperFormat::Custom, "ALTRO", "", "", 0, 0, "personalizzato", "Personalizzato",
     "Busta di %1 × %2 mm", "FormatoAltro"},
};

namespace PaperFormats {

inline constexpr bool rowsFollowTheEnum()
{
    int index = 0;
    for (const PaperFormatRow &row : kPaperFormats) {
        if (int(row.paper) != index++)
            return false;
    }
    return index == int(PaperFormat::Custom) + 1;
}
static_assert(rowsFollowTheEnum(), "kPaperFormats holds one row per PaperFormat, in its order");

inline constexpr const PaperFormatRow &row(PaperFormat paper)
{
    return kPaperFormats[int(paper)];
}

} // namespace PaperFormats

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
    // The input tray, as the printer's IPP keyword (manual, tray-1, ...); empty for Automatico,
    // the printer's own choice. Kept as ALIMENTAZIONE.
    QString tray = {};
    bool capitals = false; // the addressee block printed in capitals (MAIUSCOLO)

    const PaperFormatRow &row() const { return PaperFormats::row(paper); }

    // The page in millimetres, always landscape (wider than high): A4 297 x 210.
    QSizeF sizeMm() const
    {
        if (paper != PaperFormat::Custom)
            return {qreal(row().widthMm), qreal(row().heightMm)};
        return {qreal(std::max(widthMm, heightMm)), qreal(std::min(widthMm, heightMm))};
    }

    // The media's PWG name, short side first: iso_dl_110x220mm ..., custom_WxHmm for the others.
    QString mediaName() const
    {
        if (paper != PaperFormat::Custom)
            return QLatin1String(row().pwgName);
        const QSizeF size = sizeMm();
        return QStringLiteral("custom_%1x%2mm").arg(int(size.height())).arg(int(size.width()));
    }

    // The paper in a sentence, with its size: "C4 (324 × 229 mm)".
    QString nameWithSize() const
    {
        const QSizeF size = sizeMm();
        return QStringLiteral("%1 (%2 × %3 mm)")
            .arg(QString::fromUtf8(row().name))
            .arg(size.width())
            .arg(size.height());
    }

    // The preview's description of the page: "Busta DL (220 × 110 mm)".
    QString words() const
    {
        const QString words = QString::fromUtf8(row().words);
        if (paper != PaperFormat::Custom)
            return words;
        const QSizeF size = sizeMm();
        return words.arg(size.width()).arg(size.height());
    }

    bool operator==(const EnvelopeFormat &other) const
    {
        return paper == other.paper && turn == other.turn && tray == other.tray
            && capitals == other.capitals
            && (paper != PaperFormat::Custom
                || (widthMm == other.widthMm && heightMm == other.heightMm));
    }
    bool operator!=(const EnvelopeFormat &other) const { return !(*this == other); }
};

// The keys' text in Allinea.ini: FORMATO (a row's key: A4, DL, ..., ALTRO) and ROTAZIONE
// (STAMPANTE, SINISTRA, DESTRA); LARGHEZZA and ALTEZZA are whole millimetres.
namespace EnvelopeFormatText {

inline QString paperKey(PaperFormat paper)
{
    return QLatin1String(PaperFormats::row(paper).key);
}

inline std::optional<PaperFormat> paperFromKey(const QString &text)
{
    for (const PaperFormatRow &row : kPaperFormats) {
        if (text.trimmed().compare(QLatin1String(row.key), Qt::CaseInsensitive) == 0)
            return row.paper;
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
inline constexpr const char *kTrayKey = "ALIMENTAZIONE";
inline constexpr const char *kCapitalsKey = "MAIUSCOLO"; // SI or NO; anything else is NO

// The keys' values as the file holds them; a missing key is an empty text.
struct Keys
{
    QString format;
    QString width;
    QString height;
    QString turn;
    QString tray = {};
    QString capitals = {};

    bool operator==(const Keys &other) const
    {
        return format == other.format && width == other.width && height == other.height
            && turn == other.turn && tray == other.tray && capitals == other.capitals;
    }
};

// An unknown format, or ALTRO whose sizes are not whole millimetres within the allowed sizes,
// gives the default page (A4); an unknown turn gives the printer's turn. Nothing else is guessed:
// a damaged section prints as a file without one. A tray that is no IPP keyword (lower-case
// letters, digits and dashes) is Automatico.
EnvelopeFormat toFormat(const Keys &keys);
// The keys written for the format; width and height only for ALTRO, the tray only when one is
// chosen (empty otherwise).
Keys fromFormat(const EnvelopeFormat &format);

} // namespace EnvelopeFormatText

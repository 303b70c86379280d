#include "PrintTexts.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A label that falls outside the printable area, in the preview and before a print: %1 the
// label's name in words, %2 the millimetres.
const QString kLabelOutside
    = QStringLiteral("%1 esce di %2 mm dall'area stampabile della stampante");
// A line none of whose text the printer would ink: %1 the line in words.
const QString kLineNotPrinted = QStringLiteral("%1 non verrebbe stampata");
const QString kPrintAnyway = QStringLiteral(": stampare lo stesso?");
// The printer lacks the envelope's paper: %1 the printer, %2 the format and its millimetres.
const QString kPaperMissing = QStringLiteral(
    "La stampante «%1» non ha il formato %2: uscirebbe un foglio del formato predefinito della "
    "stampante e le righe finirebbero altrove. Stampare lo stesso?");
const QString kPrintAnywayAlone = QStringLiteral("Stampare lo stesso?");

// Each label of the page in words: as the user knows it from the window's boxes ("Il mittente"),
// and as a line of the envelope ("La prima riga del mittente"). One row a label, in its order.
struct LabelWords
{
    Label label;
    const char *subject;
    const char *line;
};

constexpr std::array<LabelWords, kLabelCount> kLabelWords = {{
    {Label::QRINTEST1, "La prima riga del destinatario", "La prima riga del destinatario"},
    {Label::QRINTEST2, "La seconda riga del destinatario", "La seconda riga del destinatario"},
    {Label::QRVIADEST, "La via del destinatario", "La riga della via del destinatario"},
    {Label::QRCAPDEST, "Il CAP del destinatario", "La riga del CAP del destinatario"},
    {Label::QRCITTADEST, "La città del destinatario", "La riga della città del destinatario"},
    {Label::QRPROV, "La provincia del destinatario", "La riga della provincia del destinatario"},
    {Label::QRMITT1, "Il mittente", "La prima riga del mittente"},
    {Label::QRMITT2, "La seconda riga del mittente", "La seconda riga del mittente"},
    {Label::QRVIA, "La via del mittente", "La riga della via del mittente"},
    {Label::QRCAP1, "La località del mittente", "La riga della località del mittente"},
    {Label::QRLOCAL, "La località del mittente", "La riga della località del mittente"},
}};

constexpr bool labelWordsInLabelOrder()
{
    for (std::size_t i = 0; i < kLabelWords.size(); ++i) {
        if (kLabelWords[i].label != kLabelRows[i].label)
            return false;
    }
    return true;
}
static_assert(labelWordsInLabelOrder(), "one row of words a label, in the labels' order");

QString labelInWords(Label label)
{
    return QString::fromUtf8(kLabelWords[std::size_t(label)].subject);
}

QString lineInWords(Label label)
{
    return QString::fromUtf8(kLabelWords[std::size_t(label)].line);
}

} // namespace

namespace PrintTexts {

QString labelOutside(Label label, double outsideMm, bool whole)
{
    if (whole)
        return kLineNotPrinted.arg(lineInWords(label));
    // Rounded up to the tenth, so that a cut however small never reads "0,0 mm".
    const double tenths = std::max(1.0, std::ceil(outsideMm * 10 - 1e-9));
    const QString mm = QLocale(QLocale::Italian).toString(tenths / 10, 'f', 1);
    return kLabelOutside.arg(labelInWords(label), mm);
}

QString cutQuestion(const QStringList &labelsOutside)
{
    if (labelsOutside.size() == 1)
        return labelsOutside.front() + kPrintAnyway;
    QStringList lines;
    for (const QString &label : labelsOutside)
        lines << label + u'.';
    lines << kPrintAnywayAlone;
    return lines.join(u'\n');
}

QString paperQuestion(const QString &printer, const EnvelopeFormat &format)
{
    return kPaperMissing.arg(printer, format.nameWithSize());
}

} // namespace PrintTexts

#include "PrintTexts.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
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

// A label of the page as the user knows it from the window's boxes.
QString labelInWords(Label label)
{
    switch (label) {
    case Label::QRINTEST1:
        return QStringLiteral("La prima riga del destinatario");
    case Label::QRINTEST2:
        return QStringLiteral("La seconda riga del destinatario");
    case Label::QRVIADEST:
        return QStringLiteral("La via del destinatario");
    case Label::QRCAPDEST:
        return QStringLiteral("Il CAP del destinatario");
    case Label::QRCITTADEST:
        return QStringLiteral("La città del destinatario");
    case Label::QRPROV:
        return QStringLiteral("La provincia del destinatario");
    case Label::QRMITT1:
        return QStringLiteral("Il mittente");
    case Label::QRMITT2:
        return QStringLiteral("La seconda riga del mittente");
    case Label::QRVIA:
        return QStringLiteral("La via del mittente");
    case Label::QRCAP1:
    case Label::QRLOCAL:
        break;
    }
    return QStringLiteral("La località del mittente");
}

// A label of the page as a line of the envelope: "La prima riga del mittente".
QString lineInWords(Label label)
{
    switch (label) {
    case Label::QRINTEST1:
        return QStringLiteral("La prima riga del destinatario");
    case Label::QRINTEST2:
        return QStringLiteral("La seconda riga del destinatario");
    case Label::QRVIADEST:
        return QStringLiteral("La riga della via del destinatario");
    case Label::QRCAPDEST:
        return QStringLiteral("La riga del CAP del destinatario");
    case Label::QRCITTADEST:
        return QStringLiteral("La riga della città del destinatario");
    case Label::QRPROV:
        return QStringLiteral("La riga della provincia del destinatario");
    case Label::QRMITT1:
        return QStringLiteral("La prima riga del mittente");
    case Label::QRMITT2:
        return QStringLiteral("La seconda riga del mittente");
    case Label::QRVIA:
        return QStringLiteral("La riga della via del mittente");
    case Label::QRCAP1:
    case Label::QRLOCAL:
        break;
    }
    return QStringLiteral("La riga della località del mittente");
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

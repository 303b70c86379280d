#pragma once

// Reads the words of a PDF back with their positions, through poppler's pdftotext -bbox, and
// their fonts, through its pdftohtml.

#include <QHash>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTextDocumentFragment>

#include <optional>

namespace PdfText {

inline constexpr double kMmPerPoint = 25.4 / 72.0;
// Every printed position is checked to this many millimetres.
inline constexpr double kToleranceMm = 0.1;

struct Word
{
    QString text;
    double xMin = 0; // millimetres from the page's left and top edges
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

// Width and height as the page is shown (after its rotation). The words' coordinates are those
// pdftotext reports: in the page's own frame, before the rotation.
struct Page
{
    double width = 0; // millimetres
    double height = 0;
    QList<Word> words;
    int rotation = 0; // degrees clockwise, from pdfinfo; the same for every page here
};

// What a poppler tool prints on its standard output, or nothing and an error text in *error
// when the tool is missing or fails.
inline std::optional<QString> popplerOutput(const QString &tool, const QStringList &arguments,
                                            QString *error)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed: %3 %4")
                     .arg(tool, arguments.join(u' '), process.errorString(),
                          QString::fromLocal8Bit(process.readAllStandardError()));
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The rotation of the file's first page, or -1 when pdfinfo cannot tell.
inline int firstPageRotation(const QString &pdfPath)
{
    QString error;
    const auto info = popplerOutput(QStringLiteral("pdfinfo"), {pdfPath}, &error);
    if (!info)
        return -1;
    static const QRegularExpression rotRe(QStringLiteral("Page rot:\\s*(\\d+)"));
    const QRegularExpressionMatch m = rotRe.match(*info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline double attribute(const QString &tag, const QString &name)
{
    const QRegularExpression re(name + QStringLiteral("=\"([-0-9.]+)\""));
    return re.match(tag).captured(1).toDouble() * kMmPerPoint;
}

// The pages of the file, or an error text in *error (pdftotext missing or failing).
inline QList<Page> read(const QString &pdfPath, QString *error)
{
    const QStringList arguments {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")};
    const auto output = popplerOutput(QStringLiteral("pdftotext"), arguments, error);
    if (!output)
        return {};
    const QString html = *output;
    static const QRegularExpression tagRe(
        QStringLiteral("<page [^>]*>|<word [^>]*>([^<]*)</word>"));
    QList<Page> pages;
    for (auto it = tagRe.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString tag = m.captured(0);
        if (tag.startsWith(QStringLiteral("<page"))) {
            pages.append(Page {attribute(tag, QStringLiteral("width")),
                               attribute(tag, QStringLiteral("height")),
                               {}});
        } else if (!pages.isEmpty()) {
            const QString text = QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText();
            pages.last().words.append(Word {text, attribute(tag, QStringLiteral("xMin")),
                                            attribute(tag, QStringLiteral("yMin")),
                                            attribute(tag, QStringLiteral("xMax")),
                                            attribute(tag, QStringLiteral("yMax"))});
        }
    }
    const int rotation = firstPageRotation(pdfPath);
    for (Page &page : pages)
        page.rotation = rotation;
    return pages;
}

// A run of text in one font, as poppler's pdftohtml reports it: the words of one line that share
// a font, in reading order.
struct FontRun
{
    QString text;
    double pointSize = 0;
    bool bold = false;
};

// The font runs of the file's pages, or an error text in *error. Meant for upright pages: on a
// rotated one pdftohtml breaks the lines into single letters.
inline QList<FontRun> readFontRuns(const QString &pdfPath, QString *error)
{
    const auto output
        = popplerOutput(QStringLiteral("pdftohtml"),
                        {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"),
                         QStringLiteral("-zoom"), QStringLiteral("1"), pdfPath},
                        error);
    if (!output)
        return {};
    const QString xml = *output;
    // At zoom 1 a font's size is its size in points.
    static const QRegularExpression specRe(
        QStringLiteral("<fontspec id=\"(\\d+)\" size=\"([0-9.]+)\""));
    QHash<QString, double> sizes;
    for (auto it = specRe.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes.insert(m.captured(1), m.captured(2).toDouble());
    }
    static const QRegularExpression textRe(
        QStringLiteral("<text [^>]*font=\"(\\d+)\"[^>]*>(.*)</text>"));
    QList<FontRun> runs;
    for (auto it = textRe.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString inner = m.captured(2);
        runs.append(FontRun {QTextDocumentFragment::fromHtml(inner).toPlainText(),
                             sizes.value(m.captured(1)), inner.contains(QStringLiteral("<b>"))});
    }
    return runs;
}

// The first run that holds this word, or nullptr.
inline const FontRun *findRun(const QList<FontRun> &runs, const QString &word)
{
    for (const FontRun &run : runs) {
        if (run.text.split(u' ').contains(word))
            return &run;
    }
    return nullptr;
}

// The first word on the page with exactly this text, or nullptr.
inline const Word *find(const Page &page, const QString &text)
{
    for (const Word &word : page.words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

} // namespace PdfText

#include "PdfText.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The text of a table cell as the guide's source writes it, without its Markdown marks, blanks
// made one.
QString plainCell(QString cell)
{
    cell.remove(QStringLiteral("**")).remove(QLatin1Char('`'));
    return cell.simplified();
}

// The rows of every table of the guide's source, header rows included, each as its cells.
QList<QList<QStringList>> sourceTables(const QString &markdown)
{
    QList<QList<QStringList>> tables;
    bool inTable = false;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(QLatin1Char('|'))) {
            inTable = false;
            continue;
        }
        if (!inTable)
            tables.append(QList<QStringList>());
        inTable = true;
        QStringList cells = trimmed.mid(1, trimmed.size() - 2).split(QLatin1Char('|'));
        if (cells.first().trimmed().startsWith(QStringLiteral("---")))
            continue; // the line under the header
        for (QString &cell : cells)
            cell = plainCell(cell);
        tables.last().append(cells);
    }
    return tables;
}

// The pages on which the whole text stands, 1 for the first.
QList<int> pagesHolding(const QStringList &pages, const QString &text)
{
    QList<int> found;
    for (int page = 0; page < pages.size(); ++page) {
        if (pages[page].contains(text))
            found.append(page + 1);
    }
    return found;
}

} // namespace

// The user's guide as built: LeggimiPrima.pdf from LeggimiPrima.md.
class TestGuidePdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tableRowsStayOnOnePage();
    void picturesStandWithinTheText();

private:
    QStringList m_pages; // the text of each page, in drawing order, blanks made one
    QString m_source;
    QList<QList<QStringList>> m_tables;
};

void TestGuidePdf::initTestCase()
{
    QFile source(QStringLiteral(PLINARO_GUIDE_SOURCE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    m_source = QString::fromUtf8(source.readAll());
    m_tables = sourceTables(m_source);
    QVERIFY(!m_tables.isEmpty());

    const QString pdf = QStringLiteral(PLINARO_GUIDE_PDF);
    QString error;
    const auto info = PdfText::popplerOutput(QStringLiteral("pdfinfo"), {pdf}, &error);
    QVERIFY2(info, qPrintable(error));
    const QRegularExpressionMatch pages
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
    QVERIFY(pages.hasMatch());
    for (int page = 1; page <= pages.captured(1).toInt(); ++page) {
        const QString number = QString::number(page);
        // -raw keeps the order the page was drawn in: a cell's lines come one after the other.
        const auto text
            = PdfText::popplerOutput(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-raw"), QStringLiteral("-f"), number,
                                      QStringLiteral("-l"), number, pdf, QStringLiteral("-")},
                                     &error);
        QVERIFY2(text, qPrintable(error));
        m_pages.append(text->simplified());
    }
}

// Each row of a table stands whole on one page, and every page a table spans starts its part of
// the table with the header row. A row cut by the page end read "Accetto solo valori" on one page
// and "numerici !!" on the next, under no header.
void TestGuidePdf::tableRowsStayOnOnePage()
{
    for (const QList<QStringList> &table : std::as_const(m_tables)) {
        const QString header = table.first().join(QLatin1Char(' '));
        for (qsizetype row = 1; row < table.size(); ++row) {
            QList<int> pages = pagesHolding(m_pages, table[row].first());
            for (const QString &cell : table[row]) {
                const QList<int> holding = pagesHolding(m_pages, cell);
                pages.erase(
                    std::remove_if(pages.begin(), pages.end(),
                                   [&holding](int page) { return !holding.contains(page); }),
                    pages.end());
            }
            QVERIFY2(
                !pages.isEmpty(),
                qPrintable(
                    QStringLiteral("row \"%1\" is not whole on any page").arg(table[row].first())));
            const QString &page = m_pages[pages.first() - 1];
            QVERIFY2(page.contains(header),
                     qPrintable(QStringLiteral("page %1, with the row \"%2\", has no header row")
                                    .arg(pages.first())
                                    .arg(table[row].first())));
            QVERIFY(page.indexOf(header) < page.indexOf(table[row].first()));
        }
    }
}

// Every picture the guide names is drawn, none wider than the text: the labels' dialog, 844 pixels
// wide, was drawn at its pixel size and ran off the A4 page.
void TestGuidePdf::picturesStandWithinTheText()
{
    constexpr double kTextWidthMm = 210 - 4 * 20; // A4, the page's margins and the text's
    const qsizetype named = m_source.count(QStringLiteral("!["));
    QVERIFY(named > 0);
    QString error;
    const auto list = PdfText::popplerOutput(
        QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral(PLINARO_GUIDE_PDF)},
        &error);
    QVERIFY2(list, qPrintable(error));
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    qsizetype drawn = 0;
    for (const QString &line : list->split(QLatin1Char('\n'))) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() < 14 || columns[2] != QStringLiteral("image"))
            continue;
        ++drawn;
        const double widthMm = columns[3].toDouble() / columns[12].toDouble() * 25.4;
        QVERIFY2(widthMm <= kTextWidthMm + 1,
                 qPrintable(QStringLiteral("the picture on page %1 is %2 mm wide")
                                .arg(columns[0])
                                .arg(widthMm, 0, 'f', 1)));
    }
    QCOMPARE(drawn, named);
}

QTEST_GUILESS_MAIN(TestGuidePdf)
#include "tst_guidepdf.moc"

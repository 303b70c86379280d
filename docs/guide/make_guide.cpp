// Turns the user's guide, kept as Markdown, into the PDF that the HELP button opens. A table row
// never breaks across two pages: the table is cut before a row that would, and goes on at the top
// of the next page under its header row again.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <cstdio>

namespace {

constexpr double kMarginMm = 20; // of the page, and again of the text within it
constexpr double kDocumentDpi = 96;

double toDocumentUnits(double mm)
{
    return mm * kDocumentDpi / 25.4;
}

// The pages a row of the table spans, top and bottom, in a document laid out in pages.
std::pair<int, int> rowPages(const QTextDocument &document, QTextTable *table, int row)
{
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    const double pageHeight = document.pageSize().height();
    double top = HUGE_VAL;
    double bottom = -HUGE_VAL;
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        top = std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
        bottom = std::max(bottom,
                          layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
    }
    return {int(std::floor(top / pageHeight)), int(std::floor((bottom - 1) / pageHeight))};
}

// The first row after the first body row that starts on one page and ends on the next; -1 when
// none does. A row taller than a page cannot be helped: it goes on under the repeated header.
int firstBrokenRow(const QTextDocument &document, QTextTable *table)
{
    for (int row = 2; row < table->rows(); ++row) {
        const auto [top, bottom] = rowPages(document, table, row);
        if (bottom == top + 1)
            return row;
    }
    return -1;
}

void copyCell(const QTextTableCell &from, const QTextTableCell &to)
{
    QTextCursor source = from.firstCursorPosition();
    source.setPosition(from.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QTextCursor target = to.firstCursorPosition();
    target.setBlockFormat(source.blockFormat());
    target.insertFragment(source.selection());
}

// Moves the rows from row on into a table of their own, below a copy of the header row, at the
// top of the next page.
void continueOnNextPage(QTextTable *table, int row)
{
    const int moved = table->rows() - row;
    QTextCursor after = table->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    QTextTableFormat format = table->format();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextTable *rest = after.insertTable(moved + 1, table->columns(), format);
    for (int column = 0; column < table->columns(); ++column) {
        copyCell(table->cellAt(0, column), rest->cellAt(0, column));
        for (int k = 0; k < moved; ++k)
            copyCell(table->cellAt(row + k, column), rest->cellAt(1 + k, column));
    }
    table->removeRows(row, moved);
}

void keepRowsOnOnePage(QTextDocument &document)
{
    for (bool cut = true; cut;) {
        cut = false;
        for (QTextFrame *frame : document.rootFrame()->childFrames()) {
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table)
                continue;
            QTextTableFormat format = table->format();
            format.setHeaderRowCount(1);
            table->setFormat(format);
            const int row = firstBrokenRow(document, table);
            if (row >= 0) {
                continueOnNextPage(table, row);
                cut = true; // the frames have changed: look again from the start
                break;
            }
        }
    }
}

// The window's pictures are drawn at their pixel size, one pixel a document unit, and a picture
// wider than the text is shrunk to its width.
void fitPictures(QTextDocument &document, double textWidth)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QVariant data
                = document.resource(QTextDocument::ImageResource, QUrl(image.name()));
            const QSize size = data.userType() == QMetaType::QPixmap ? data.value<QPixmap>().size()
                : data.userType() == QMetaType::QImage
                ? data.value<QImage>().size()
                : QImage::fromData(data.toByteArray()).size();
            if (size.isEmpty() || size.width() <= textWidth)
                continue;
            image.setWidth(textWidth);
            image.setHeight(size.height() * textWidth / size.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

// Each page of the laid out document, with its number at the bottom right of the text.
void printPages(QTextDocument &document, QPdfWriter &writer)
{
    QPainter painter(&writer);
    painter.scale(writer.resolution() / kDocumentDpi, writer.resolution() / kDocumentDpi);
    const QSizeF page = document.pageSize();
    const double margin = document.rootFrame()->frameFormat().bottomMargin();
    // The painter draws in the document's units, so the number's font is sized in them too.
    QFont numberFont = document.defaultFont();
    numberFont.setPixelSize(qRound(numberFont.pointSizeF() * kDocumentDpi / 72));
    const QFontMetricsF metrics(numberFont);
    const QPointF numberAt(page.width() - margin,
                           page.height() - margin + metrics.ascent() + 5 * kDocumentDpi / 72);
    for (int index = 0; index < document.pageCount(); ++index) {
        if (index > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -index * page.height());
        document.drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
        painter.restore();
        const QString number = QString::number(index + 1);
        painter.setFont(numberFont);
        painter.drawText(numberAt - QPointF(metrics.horizontalAdvance(number), 0), number);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_guide GUIDE.md OUTPUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_guide: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    // The pictures are named from the guide's own folder.
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath()));
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 11));
    document.setMarkdown(QString::fromUtf8(source.readAll()));

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle(QStringLiteral("Plinaro — Istruzioni per l'uso"));
    writer.setCreator(QStringLiteral("Plinaro"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                          QPageLayout::Millimeter);
    // Laid out in the printed pages, so that where each row falls is known before it is printed.
    const QSizeF paintMm = writer.pageLayout().paintRect(QPageLayout::Millimeter).size();
    document.setPageSize({toDocumentUnits(paintMm.width()), toDocumentUnits(paintMm.height())});
    QTextFrameFormat page = document.rootFrame()->frameFormat();
    page.setMargin(toDocumentUnits(kMarginMm));
    document.rootFrame()->setFrameFormat(page);
    fitPictures(document, document.pageSize().width() - 2 * toDocumentUnits(kMarginMm));
    keepRowsOnOnePage(document);
    printPages(document, writer);
    return 0;
}

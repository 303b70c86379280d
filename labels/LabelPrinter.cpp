#include "LabelPrinter.h"

#include "LabelRenderer.h"

#include "common/WholeFile.h"
#include "envelope/EnvelopePrinter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace {

// As the envelope's PDF: fine enough that a position is never rounded by a visible amount.
constexpr int kPdfDotsPerInch = 1200;
// The name the queue shows for a job of label sheets, beside the envelopes' "Busta".
constexpr const char *kJobName = "Etichette";

QByteArray a4Document(int pageCount, const std::function<void(QPainter &, int)> &paintPage)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfDotsPerInch);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    // A PDF page has no unprintable border: without margins the origin is the paper's corner.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int i = 0; i < pageCount; ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(painter, i);
    }
    painter.end();
    return buffer.data();
}

} // namespace

namespace LabelPrinter {

QByteArray pdfDocument(const std::vector<LabelPage> &pages)
{
    return a4Document(int(pages.size()), [&pages](QPainter &painter, int index) {
        LabelRenderer::paint(painter, pages[size_t(index)]);
    });
}

QByteArray outlineDocument(const LabelSheet &sheet, const QPointF &shiftMm)
{
    return a4Document(
        1, [&](QPainter &painter, int) { LabelRenderer::paintOutlines(painter, sheet, shiftMm); });
}

std::vector<std::pair<QByteArray, QByteArray>> jobOptions(int pageCount)
{
    const QByteArray pages
        = pageCount == 1 ? QByteArray("1") : "1-" + QByteArray::number(pageCount);
    // A queue that turns, scales, gathers, mirrors or picks pages by default would move the
    // labels off their die cuts or leave sheets out.
    return {{"media", "A4"},           {"orientation-requested", "3"},
            {"copies", "1"},           {"fit-to-page", "false"},
            {"print-scaling", "none"}, {"number-up", "1"},
            {"mirror", "false"},       {"page-set", "all"},
            {"page-ranges", pages}};
}

void saveAs(const QByteArray &pdf, const QString &path)
{
    writeWholeFile(path, pdf);
}

void print(const QString &printer, const QByteArray &pdf, int pageCount)
{
    EnvelopePrinter::printPdfOnPrinter(printer, pdf, jobOptions(pageCount), kJobName);
}

} // namespace LabelPrinter

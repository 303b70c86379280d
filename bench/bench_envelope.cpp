// Saving one envelope as a PDF file as Salva PDF does (the page as PDF bytes, then the whole-file
// write), against a QPdfWriter's page of one line of text written to its file the same way.
//   bench_envelope FOLDER [ROUNDS]     (needs a platform: QT_QPA_PLATFORM=offscreen will do)
// Both write their file into FOLDER; each run creates, fills and syncs its own file.

#include "BenchSupport.h"
#include "TypicalPair.h"

#include "common/AlignmentSettings.h"
#include "common/WholeFile.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/QREPU/QREPU.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

namespace {

double envelopeMs(const TQRFM &form, const QString &path)
{
    const double started = Bench::nowMs();
    writeWholeFile(path, EnvelopePrinter::pdfDocument({form.QREP()}));
    return Bench::nowMs() - started;
}

// A page painted into a QPdfWriter in memory, then written as Salva PDF writes the envelope's.
template<typename Paint> void writeBaselinePdf(const QString &path, Paint paint)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        paint(painter);
    }
    writeWholeFile(path, buffer.data());
}

const QString kLine = QStringLiteral("Dott. Niccolò Forlì");

double oneLineMs(const QString &path)
{
    const double started = Bench::nowMs();
    writeBaselinePdf(path, [](QPainter &painter) {
        painter.setFont(QFont(QStringLiteral("Arial"), 12));
        painter.drawText(QPointF(600, 600), kLine);
    });
    return Bench::nowMs() - started;
}

// The same line once in each of the envelope's two fonts: Qt embeds each font of a PDF at a
// cost of its own, whatever the text.
double lineInTwoFontsMs(const QString &path)
{
    const double started = Bench::nowMs();
    writeBaselinePdf(path, [](QPainter &painter) {
        painter.setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
        painter.drawText(QPointF(600, 600), kLine);
        painter.setFont(QFont(QStringLiteral("Arial"), 10));
        painter.drawText(QPointF(600, 1200), kLine);
    });
    return Bench::nowMs() - started;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const Bench::FolderRun args = Bench::folderRun(argc, argv, "bench_envelope", 21);
    const QDir folder(QString::fromStdString(args.folder));
    const int rounds = args.rounds;
    const QString envelopePath = folder.filePath(QStringLiteral("busta.pdf"));
    const QString linePath = folder.filePath(QStringLiteral("riga.pdf"));

    TQRFM form;
    FillEnvelopeCaptions(form, typicalPair());
    PositionEnvelopeLabels(form, AlignmentSettings::resetValues());

    // The first run of each loads the fonts; later prints do not pay it.
    const double firstEnvelope = envelopeMs(form, envelopePath);
    const double firstLine = oneLineMs(linePath);
    Bench::checkWritten(envelopePath);
    Bench::checkWritten(linePath);
    lineInTwoFontsMs(linePath);
    const std::vector<double> m = Bench::interleavedMedians(
        rounds,
        {[&] { return envelopeMs(form, envelopePath); }, [&] { return oneLineMs(linePath); },
         [&] { return lineInTwoFontsMs(linePath); }});
    Bench::printFigure("print_pdf", m[0], m[1], "ms");
    Bench::printFloor("print_pdf", m[2]);
    Bench::printNote(QStringLiteral("print_pdf floor: the same line once in each of the "
                                    "envelope's two fonts takes %1 ms (%2 of the one-line PDF)")
                         .arg(m[2], 0, 'f', 1)
                         .arg(m[2] / m[1], 0, 'f', 2));
    Bench::printNote(QStringLiteral("print_pdf: the first print of the run took %1 ms, the first "
                                    "one-line PDF %2 ms (fonts loaded)")
                         .arg(firstEnvelope, 0, 'f', 1)
                         .arg(firstLine, 0, 'f', 1));
    return 0;
}

// 1,000 labels on 3 x 8 sheets saved as a PDF, as the labels' "Salva PDF..." does (the addresses
// laid out, the sheets drawn, the file written), against 1,000 envelopes as one PDF, the job
// STAMPA sends for 1,000 selected lines.
//   bench_labels FOLDER [ROUNDS]     (needs a platform: QT_QPA_PLATFORM=offscreen will do)

#include "BenchSupport.h"
#include "TypicalPair.h"

#include "common/AlignmentSettings.h"
#include "common/WholeFile.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/QREPU/QREPU.h"
#include "labels/LabelAddress.h"
#include "labels/LabelPages.h"
#include "labels/LabelPrinter.h"

#include <QDir>
#include <QGuiApplication>

namespace {

constexpr int kAddresses = 1000;

AddressFields numberedPair(int i)
{
    AddressFields fields = typicalPair();
    fields[Field::INTEST1] += QStringLiteral(" %1").arg(i);
    return fields;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const Bench::FolderRun args = Bench::folderRun(argc, argv, "bench_labels", 11);
    const QDir folder(QString::fromStdString(args.folder));
    const int rounds = args.rounds;
    const QString labelsPath = folder.filePath(QStringLiteral("etichette.pdf"));
    const QString envelopesPath = folder.filePath(QStringLiteral("buste.pdf"));

    TQRFM form;
    std::vector<AddressFields> pairs;
    std::vector<EnvelopeLayout> envelopes;
    AlignmentSettings offsets;
    offsets.values
        = {QStringLiteral("120"), QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("0")};
    for (int i = 0; i < kAddresses; ++i) {
        pairs.push_back(numberedPair(i));
        FillEnvelopeCaptions(form, pairs.back());
        PositionEnvelopeLabels(form, offsets);
        envelopes.push_back(form.QREP());
    }
    LabelOptions options;
    options.sheet = standardSheet(StandardSheet::Sheet3x8_70x36);
    options.withSender = true;
    options.blockFont = form.label(Label::QRINTEST1).font;

    int sheets = 0;
    double planMs = 0;
    const auto labels = [&] {
        const double started = Bench::nowMs();
        std::vector<LabelAddress> addresses;
        addresses.reserve(pairs.size());
        for (const AddressFields &fields : pairs)
            addresses.push_back(labelAddressOf(fields, false));
        const LabelPlan plan = LabelPages::plan(addresses, options);
        planMs = Bench::nowMs() - started;
        sheets = int(plan.pages.size());
        writeWholeFile(labelsPath, LabelPrinter::pdfDocument(plan.pages));
        return Bench::nowMs() - started;
    };
    const auto envelopeJob = [&] {
        const double started = Bench::nowMs();
        writeWholeFile(envelopesPath, EnvelopePrinter::pdfDocument(envelopes));
        return Bench::nowMs() - started;
    };
    labels(); // the fonts and the postal names are loaded once
    envelopeJob();
    Bench::checkWritten(labelsPath);
    Bench::checkWritten(envelopesPath);
    const std::vector<double> m = Bench::interleavedMedians(rounds, {labels, envelopeJob});
    Bench::printFigure("labels_1000", m[0], m[1], "ms");
    Bench::printNote(QStringLiteral("labels: %1 addresses on %2 sheets of 3 x 8, the sender's line "
                                    "included; laying them out takes %3 ms of it")
                         .arg(kAddresses)
                         .arg(sheets)
                         .arg(planMs, 0, 'f', 1));
    return 0;
}

// PROVA: the calibration sheet printed on the chosen format, then the question of where its
// crosses landed, whose answer sets the four offsets.
#include "MainU.h"

#include "app/widgets/ActivationWatch.h"

#include "app/dialogs/CalibrationDialog.h"
#include "app/texts/CalibrationTexts.h"

#include "common/IntegerValue.h"
#include "common/Prompts.h"
#include "common/WholeFile.h"
#include "envelope/CalibrationSheet.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/PrintError.h"
#include "envelope/QREPU/QREPU.h"

#include <QLocale>
#include <QPushButton>

namespace {

// The largest value of each offset box, as its spinner has it.
constexpr int kOffsetMaximum[4] = {600, 650, 600, 650};

} // namespace

void TMainFM::ProvaBtnClick()
{
    const AlignmentSettings offsets = alignment();
    TQRFM form;
    ComposeEnvelope(form, AddressFields(), offsets,
                    m_format); // offsets that are no numbers are told here
    const std::vector<CalibrationSheet::Cross> crosses = CalibrationSheet::crossesOf(form.QREP());
    const EnvelopeFormat format = m_format;
    if (!m_printQuestions.allowPaper(m_printerChoice.printer(), format))
        return; // the sheet would come out on another paper: nothing is sent
    try {
        m_printerChoice.print([&format, &crosses](const QString &printer) {
            CalibrationSheet::print(printer, format, crosses);
        });
    } catch (const PrintError &error) {
        // The question still comes: the sheet can be saved as a PDF and printed elsewhere.
        ApplicationErrorHandler(error);
    }
    auto *dialog = new CalibrationDialog(crosses, format.sizeMm(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ActivationWatch::returnWithoutActivation(dialog);
    connect(dialog->savePdfButton(), &QPushButton::clicked, this, [this, dialog, format, crosses] {
        runGuarded([this, dialog, format, crosses] {
            if (!m_pdfChooser)
                setPdfFileChooser(nullptr);
            const QString path = m_pdfChooser->pdfFileName(
                dialog, CalibrationTexts::kProvaPdfCaption, CalibrationTexts::kProvaPdfName);
            if (!path.isEmpty())
                writeWholeFile(path, CalibrationSheet::pdfDocument(format, crosses));
        });
    });
    connect(dialog, &QDialog::accepted, this, [this, dialog, offsets, crosses] {
        const std::vector<QPointF> measured = dialog->measured();
        runGuarded(
            [this, offsets, crosses, measured] { applyCalibration(offsets, crosses, measured); });
    });
    dialog->open();
}

void TMainFM::applyCalibration(const AlignmentSettings &offsets,
                               const std::vector<CalibrationSheet::Cross> &crosses,
                               const std::vector<QPointF> &measured)
{
    if (crosses.size() != 2 || measured.size() != 2)
        return;
    // Edit1 and Edit2 move the addressee down and right, Edit3 and Edit4 the sender.
    const double intended[4]
        = {crosses[0].mm.y(), crosses[0].mm.x(), crosses[1].mm.y(), crosses[1].mm.x()};
    const double landed[4] = {measured[0].y(), measured[0].x(), measured[1].y(), measured[1].x()};
    AlignmentSettings corrected = offsets;
    QStringList explanations;
    const QLocale italian(QLocale::Italian);
    for (int i = 0; i < 4; ++i) {
        const int current = integerValue(offsets.values[size_t(i)]).value_or(0);
        const Calibration::Correction correction
            = Calibration::corrected(current, intended[i], landed[i], 0, kOffsetMaximum[i]);
        corrected.values[size_t(i)] = QString::number(correction.value);
        if (!correction.inRange())
            explanations << CalibrationTexts::kOffsetOutOfRange.arg(
                CalibrationTexts::kOffsetNames[i], QString::number(correction.wanted),
                QString::number(kOffsetMaximum[i]), QString::number(correction.value),
                italian.toString(std::abs(correction.leftOverMm), 'f', 1));
    }
    setAlignment(corrected);
    if (!explanations.isEmpty())
        m_prompts.message(explanations.join(QStringLiteral("\n\n")));
}

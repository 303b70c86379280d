#include "CalibrationCommand.h"

#include "PrinterChoice.h"

#include "app/dialogs/CalibrationDialog.h"
#include "app/dialogs/PdfSaving.h"
#include "app/texts/CalibrationTexts.h"
#include "app/widgets/ActivationWatch.h"

#include "alignment/AlignmentStore.h"
#include "common/IntegerValue.h"
#include "common/WholeFile.h"
#include "envelope/CalibrationSheet.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/PrintError.h"
#include "envelope/PrintableArea.h"
#include "envelope/QREPU/QREPU.h"

namespace {

CalibrationSheet::Words sheetWords()
{
    return {CalibrationTexts::kSheetAddressee, CalibrationTexts::kSheetSender,
            CalibrationTexts::kSheetPlace, CalibrationTexts::kSheetFoldAcross,
            CalibrationTexts::kSheetFoldDown};
}

// The numbers of texts PositionEnvelopeLabels has taken already.
Offsets numbersOf(const AlignmentSettings &texts)
{
    Offsets offsets;
    for (const OffsetRow &row : kOffsetRows)
        offsets[row.offset] = integerValue(texts[row.offset]).value_or(0);
    return offsets;
}

} // namespace

CalibrationCommand::CalibrationCommand(Window window, const PrinterChoice &printers,
                                       AlignmentStore &store)
    : m_window(std::move(window)), m_printers(printers), m_store(store)
{
}

void CalibrationCommand::run(const AlignmentSettings &offsets, const EnvelopeFormat &format)
{
    // The sheet's crosses stand where the envelope's layout puts its first lines.
    TQRFM form;
    ComposeEnvelope(form, AddressFields(), offsets, format); // offsets no numbers are told here
    const auto area = PrintableArea::ofPrinter(m_printers.printer(), format);
    CalibrationSheet::Sheet sheet {
        format, CalibrationSheet::crossesOf(form.QREP()),
        CalibrationSheet::markArea(format.sizeMm(), area ? std::optional(area->mm) : std::nullopt),
        sheetWords()};
    if (!m_window.allowPaper(m_printers.printer(), format))
        return; // the sheet would come out on another paper: nothing is sent
    try {
        m_printers.print(
            [&sheet](const QString &printer) { CalibrationSheet::print(printer, sheet); });
    } catch (const PrintError &error) {
        m_window.reportError(error);
    }
    auto *dialog = new CalibrationDialog(sheet.crosses, numbersOf(offsets), m_window.parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ActivationWatch::returnWithoutActivation(dialog);
    connect(dialog, &CalibrationDialog::savePdfPressed, this, [this, dialog, sheet] {
        m_window.runGuarded([this, dialog, sheet] {
            const QString path = m_window.pdfChooser().pdfFileName(
                dialog, CalibrationTexts::kProvaPdfCaption, CalibrationTexts::kProvaPdfName);
            if (!path.isEmpty())
                writeWholeFile(path, CalibrationSheet::pdfDocument(sheet));
        });
    });
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const std::optional<Offsets> corrected = dialog->offsets();
        if (!corrected)
            return;
        const AlignmentSettings texts = corrected->texts();
        m_window.runGuarded([this, texts] {
            m_window.showOffsets(texts);
            m_store.save(texts); // the chosen printer's profile is the one in use
        });
    });
    dialog->open();
}

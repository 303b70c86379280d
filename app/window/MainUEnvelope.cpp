// The commands of the strip that deal with the envelope's page: its format, the preview, the
// calibration sheet and the page as a PDF file.
#include "MainU.h"

#include "app/widgets/ActivationWatch.h"

#include "app/dialogs/BustaDialog.h"
#include "app/dialogs/PdfSaving.h"
#include "app/dialogs/PreviewWindow.h"
#include "app/texts/BustaTexts.h"
#include "app/texts/PreviewTexts.h"
#include "app/texts/PrintTexts.h"

#include "common/WholeFile.h"
#include "envelope/AddressZone.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/QREPU/QREPU.h"
#include "postal/AddressCheck.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>

namespace {

QString turnWords(PageTurn turn)
{
    switch (turn) {
    case PageTurn::Printer:
        return PreviewTexts::kTurnWordsPrinter;
    case PageTurn::Left:
        return PreviewTexts::kTurnWordsLeft;
    case PageTurn::Right:
        break;
    }
    return PreviewTexts::kTurnWordsRight;
}

// The printer's printable area on the page, nothing without the printer.
std::optional<QRectF> printerArea(const QString &printer, const EnvelopeFormat &format)
{
    const auto area = PrintableArea::ofPrinter(printer, format);
    return area ? std::optional(area->mm) : std::nullopt;
}

} // namespace

void TMainFM::setEnvelopeFormat(const EnvelopeFormat &format)
{
    m_format = format;
    if (m_preview.isOpen()) {
        m_printableArea = printerArea(m_printerChoice.printer(), m_format);
        refreshPreview();
    }
    m_alignmentStore.saveFormat(format);
}

// Another printer brings its own profile: its offsets into the boxes, its envelope.
void TMainFM::choosePrinter(const QString &printer)
{
    if (printer.compare(m_printerChoice.printer(), Qt::CaseInsensitive) == 0)
        return;
    m_printerChoice.choose(printer);
    setAlignment(m_alignmentStore.load());
    m_format = m_alignmentStore.loadFormat();
    if (m_preview.isOpen()) {
        m_printableArea = printerArea(m_printerChoice.printer(), m_format);
        refreshPreview();
    }
}

// The dialog is not modal to the program's loop: the window goes on painting, and the choice is
// taken when the dialog is closed with OK.
void TMainFM::BustaBtnClick()
{
    const AlignmentStore &store = m_alignmentStore;
    auto *dialog = new BustaDialog(
        PrinterChoice::listed(), m_printerChoice.printer(),
        [&store](const QString &printer) { return store.loadFormat(printer); },
        &CupsQueue::capabilitiesOf, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ActivationWatch::returnWithoutActivation(dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const QString printer = dialog->printer();
        const EnvelopeFormat chosen = dialog->format();
        runGuarded([this, printer, chosen] {
            choosePrinter(printer);
            setEnvelopeFormat(chosen);
        });
    });
    dialog->open();
}

// The labels that print a line of the addressee the post's check finds at fault.
std::vector<Label> TMainFM::linesBreakingRules(const EnvelopeLayout &page,
                                               const AlignmentSettings &offsets) const
{
    const AddressFields fields = boxes();
    const EnvelopeFormat format = m_format;
    const AddressLines lines = addresseeLines(fields, format.capitals);
    std::vector<Label> labels;
    for (const AddressFinding &finding :
         checkAddressee(fields, format.capitals, [&](const AddressLines &block, std::size_t i) {
             return AddresseeLineInBottomStrip(format, offsets, block.size(), i);
         })) {
        if (finding.line < 0 || std::size_t(finding.line) >= lines.size())
            continue;
        for (const Label label : LabelsPrintingLine(page, lines[std::size_t(finding.line)])) {
            if (std::find(labels.begin(), labels.end(), label) == labels.end())
                labels.push_back(label);
        }
    }
    return labels;
}

PreviewPage TMainFM::previewPage() const
{
    TQRFM form;
    const AlignmentSettings offsets = alignment();
    bool offsetsAreNumbers = true;
    try {
        ComposeEnvelope(form, boxes(), offsets, m_format);
    } catch (const ConversionError &) {
        offsetsAreNumbers = false;
        // The A4 sheet shows its captions where the design leaves them; an envelope its blocks
        // on their places.
        if (AddressZone::isEnvelope(m_format))
            ComposeEnvelope(form, boxes(), AlignmentSettings::resetValues(), m_format);
    }
    PreviewPage page;
    page.layout = form.QREP();
    page.format = m_format;
    if (AddressZone::isEnvelope(m_format))
        page.zones = AddressZone::zonesOf(m_format);
    page.ruleBroken = linesBreakingRules(
        page.layout, offsetsAreNumbers ? offsets : AlignmentSettings::resetValues());
    page.printableMm = m_printableArea;
    if (m_printableArea)
        page.cuts = PrintableArea::labelsCut(page.layout, *m_printableArea);

    page.description = PreviewTexts::kPreviewWords.arg(
        m_format.words(), turnWords(m_format.turn), offsets[Offset::AddresseeDown],
        offsets[Offset::AddresseeRight], offsets[Offset::SenderDown], offsets[Offset::SenderRight]);
    if (!offsetsAreNumbers)
        page.description += PreviewTexts::kOffsetsNotNumbers;
    else if (!(offsets == m_alignmentStore.load()))
        page.description += PreviewTexts::kOffsetsNotSaved;
    if (!m_printableArea)
        page.description += PreviewTexts::kNoPrinterWords;
    for (const LabelCut &cut : page.cuts)
        page.description += QLatin1Char(' ')
            + PrintTexts::labelOutside(cut.label, cut.outsideMm, cut.whole) + QLatin1Char('.');
    return page;
}

void TMainFM::refreshPreview()
{
    m_preview.refresh();
}

PreviewCommand::Actions TMainFM::previewActions()
{
    return {[this] { return previewPage(); }, [this] { runGuarded([this] { StampaBtnClick(); }); },
            [this] { runGuarded([this] { SalvaPdfClick(); }); }};
}

void TMainFM::AnteprimaBtnClick()
{
    // Asked once when the preview opens, again when the printer or the envelope changes.
    if (!m_preview.isOpen())
        m_printableArea = printerArea(m_printerChoice.printer(), m_format);
    m_preview.open();
}

void TMainFM::ProvaBtnClick()
{
    m_calibration->run(alignment(), m_format);
}

// The page the boxes and offsets show, on the chosen format; offsets that are no numbers raise
// ConversionError as they do for STAMPA.
QByteArray TMainFM::envelopePdf() const
{
    TQRFM form;
    ComposeEnvelope(form, boxes(), alignment(), m_format);
    return EnvelopePrinter::pdfDocument({form.QREP()}, m_format);
}

void TMainFM::SalvaPdfClick()
{
    if (refusedForItsNameLines())
        return;
    const QByteArray pdf = envelopePdf(); // a bad offset is told before a file is asked for
    QWidget *parent = m_preview.isOpen() ? static_cast<QWidget *>(m_preview.window()) : this;
    const QString path
        = m_pdfChooser.pdfFileName(parent, PreviewTexts::kSavePdfCaption,
                                   PdfSaving::suggestedName(box(Field::INTEST1)->text()));
    if (!path.isEmpty())
        writeWholeFile(path, pdf);
}

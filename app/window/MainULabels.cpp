// ALTRO's "Stampa etichette..." and "Mittente predefinito...": the window's part, what they take
// from it.
#include "MainU.h"

#include "ArchiveListModel.h"
#include "ArchiveListView.h"
#include "LabelsAction.h"
#include "SenderCommand.h"

#include "app/dialogs/PdfSaving.h"
#include "envelope/QREPU/QREPU.h"

#include <QFileInfo>
#include <QItemSelectionModel>

void TMainFM::buildLabelsAction()
{
    LabelsAction::Window window;
    window.widget = this;
    window.addresses = [this] { return labelAddresses(); };
    window.print
        = [this](const std::function<void(const QString &)> &send) { m_printerChoice.print(send); };
    window.capitals = [this] { return m_format.capitals; }; // as BUSTA's MAIUSCOLO says
    window.pdfChooser = [this]() -> PdfFileChooser & { return m_pdfChooser; };
    window.guarded = [this](const std::function<void()> &command) { runGuarded(command); };
    window.blockFont = m_report.label(Label::QRINTEST1).font;
    // Beside the Allinea.ini that Salva writes.
    window.settingsFolder = QFileInfo(m_alignmentStore.location().savePath()).absolutePath();
    new LabelsAction(*m_altroMenu, std::move(window), m_prompts);
}

std::vector<AddressFields> TMainFM::labelAddresses()
{
    std::vector<qint64> records = selectedRecords();
    if (records.size() < 2) {
        const RecordIndices &rows = m_listModel->rows();
        records.assign(rows.begin(), rows.end());
    }
    std::vector<AddressFields> addresses;
    addresses.reserve(records.size());
    AddressRecord record;
    for (const qint64 index : records) {
        m_archive.readAt(index, record);
        addresses.push_back(record.addressFields());
    }
    return addresses;
}

void TMainFM::buildSenderCommand()
{
    SenderCommand::Window window;
    window.widget = this;
    window.boxes = [this] { return boxes(); };
    window.guarded = [this](const std::function<void()> &command) { runGuarded(command); };
    // Boxes that wait for a new pair take the new sender at once; typed or picked ones stay.
    window.senderChanged = [this] {
        if (m_list->selectionModel()->selectedRows().isEmpty() && !m_unsaved.isUnsaved(boxes()))
            clearBoxes();
    };
    window.settingsFolder = QFileInfo(m_alignmentStore.location().savePath()).absolutePath();
    m_sender = new SenderCommand(*m_altroMenu, std::move(window), m_prompts);
}

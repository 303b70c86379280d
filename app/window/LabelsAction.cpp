#include "LabelsAction.h"

#include "app/dialogs/LabelsDialog.h"
#include "app/texts/LabelTexts.h"
#include "labels/LabelAddress.h"

#include <QAction>
#include <QMenu>

LabelsAction::LabelsAction(QMenu &menu, Window window, Prompts &prompts)
    : QObject(&menu), m_window(std::move(window)), m_prompts(prompts)
{
    m_action = menu.addAction(LabelTexts::kMenuItem);
    m_action->setObjectName(QStringLiteral("EtichetteAction"));
    connect(m_action, &QAction::triggered, this,
            [this] { m_window.guarded([this] { openDialog(); }); });
}

void LabelsAction::openDialog()
{
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    LabelsDialog::Setup setup;
    const bool capitals = m_window.capitals();
    for (const AddressFields &fields : m_window.addresses()) {
        LabelAddress address = labelAddressOf(fields, capitals);
        if (!address.block.isEmpty())
            setup.addresses.push_back(std::move(address));
    }
    setup.blockFont = m_window.blockFont;
    setup.print = m_window.print;
    // The templates are read each time, so that a package installed meanwhile is offered.
    setup.catalogue = SheetCatalogue::installed();
    setup.settingsFolder = m_window.settingsFolder;
    setup.guarded = m_window.guarded;
    m_dialog
        = new LabelsDialog(std::move(setup), m_prompts, m_window.pdfChooser(), m_window.widget);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->open();
}

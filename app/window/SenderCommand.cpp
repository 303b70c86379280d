#include "SenderCommand.h"

#include "app/dialogs/SenderDialog.h"
#include "app/texts/SenderTexts.h"

#include <QAction>
#include <QMenu>

SenderCommand::SenderCommand(QMenu &menu, Window window, Prompts &prompts)
    : QObject(&menu), m_window(std::move(window)), m_prompts(prompts),
      m_store(m_window.settingsFolder), m_sender(m_store.load())
{
    QAction *action = menu.addAction(SenderTexts::kMenuItem);
    action->setObjectName(QStringLiteral("MittentePredefinitoAction"));
    connect(action, &QAction::triggered, this,
            [this] { m_window.guarded([this] { openDialog(); }); });
}

void SenderCommand::openDialog()
{
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    SenderDialog::Setup setup;
    setup.sender = m_sender;
    setup.windowBoxes = m_window.boxes;
    setup.save = [this](const AddressFields &sender) {
        m_store.save(sender);
        m_sender = SenderStore::senderOf(sender);
        m_window.senderChanged();
    };
    setup.guarded = m_window.guarded;
    m_dialog = new SenderDialog(std::move(setup), m_prompts, m_window.widget);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->open();
}

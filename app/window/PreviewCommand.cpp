#include "PreviewCommand.h"

#include "app/dialogs/PreviewWindow.h"
#include "app/widgets/ActivationWatch.h"

PreviewCommand::PreviewCommand(QWidget *owner, Actions actions)
    : m_owner(owner), m_actions(std::move(actions))
{
}

void PreviewCommand::open()
{
    if (m_window) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    auto *preview = new PreviewWindow(m_actions.page, m_owner);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    ActivationWatch::returnWithoutActivation(preview);
    connect(preview, &PreviewWindow::printPressed, this, [this] { m_actions.print(); });
    connect(preview, &PreviewWindow::savePdfPressed, this, [this] { m_actions.savePdf(); });
    m_window = preview;
    preview->show();
}

void PreviewCommand::refresh()
{
    if (m_window)
        m_window->refresh();
}

bool PreviewCommand::isOpen() const
{
    return !m_window.isNull();
}

PreviewWindow *PreviewCommand::window() const
{
    return m_window.data();
}

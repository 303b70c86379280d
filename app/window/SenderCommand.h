#pragma once

#include "alignment/SenderStore.h"
#include "common/AddressFields.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class Prompts;
class QAction;
class QMenu;
class QWidget;
class SenderDialog;

// ALTRO's "Mittente predefinito...": keeps the default sender in Mittente.ini and hands it to the
// window's clearing. One dialog at a time: a second click brings the open one to the front.
class SenderCommand : public QObject
{
    Q_OBJECT

public:
    struct Window
    {
        QWidget *widget = nullptr; // the dialog's parent
        std::function<AddressFields()> boxes; // what the window's boxes hold
        std::function<void(const std::function<void()> &)> guarded;
        std::function<void()> senderChanged; // after a new default sender is kept
        QString settingsFolder; // where the user's settings are
    };

    SenderCommand(QMenu &menu, Window window, Prompts &prompts);

    // The default sender under the sender's fields; all empty when none is set.
    const AddressFields &sender() const { return m_sender; }
    QString path() const { return m_store.path(); }
    void openDialog();

private:
    Window m_window;
    Prompts &m_prompts;
    SenderStore m_store;
    AddressFields m_sender;
    QPointer<SenderDialog> m_dialog;
};

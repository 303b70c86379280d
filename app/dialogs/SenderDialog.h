#pragma once

#include "common/AddressFields.h"

#include <QDialog>

#include <array>
#include <functional>

class Prompts;
class QLineEdit;

// "Mittente predefinito - PLINARO": the five sender texts the window's clearing fills in, set,
// changed, taken from the window's boxes or emptied. Its boxes keep the window's rules: each box's
// length, Windows-1252 only, digits alone in the CAP.
class SenderDialog : public QDialog
{
    Q_OBJECT

public:
    struct Setup
    {
        AddressFields sender; // the default sender now, all empty when none
        std::function<AddressFields()> windowBoxes; // what the window's boxes hold
        // Keeps the texts (empty: no default sender); may throw, and the dialog then stays open.
        std::function<void(const AddressFields &)> save;
        std::function<void(const std::function<void()> &)> guarded;
    };

    SenderDialog(Setup setup, Prompts &prompts, QWidget *parent = nullptr);

private:
    // The texts in the dialog's boxes, under the sender's fields.
    AddressFields sender() const;
    void showSender(const AddressFields &sender);
    QLineEdit *addBox(Field field, const char *objectName, const QString &spokenName);

    Setup m_setup;
    Prompts &m_prompts;
    std::array<QLineEdit *, kSenderFields.size()> m_boxes {};
};

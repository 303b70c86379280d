#pragma once

#include "common/AddressFields.h"

#include <QString>

class ImportSource;
class QWidget;

// The dialogs of an import and an export, behind one interface so that tests answer them at once.
class ExchangeDialogs
{
public:
    virtual ~ExchangeDialogs() = default;

    // The file to import or to export to; empty when the user cancels.
    virtual QString importFileName(QWidget *parent) = 0;
    virtual QString exportFileName(QWidget *parent) = 0;
    // Shows the first rows as they will be stored, each row taking sender where the file gives
    // none, and lets the user change the separator and the match of any column. True when the
    // user presses Importa.
    virtual bool reviewImport(QWidget *parent, ImportSource &source, const AddressFields &sender)
        = 0;
};

// The desktop's file dialogs and the import dialog.
class WindowExchangeDialogs : public ExchangeDialogs
{
public:
    QString importFileName(QWidget *parent) override;
    QString exportFileName(QWidget *parent) override;
    bool reviewImport(QWidget *parent, ImportSource &source, const AddressFields &sender) override;
};

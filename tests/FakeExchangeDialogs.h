#pragma once

#include "app/dialogs/ExchangeDialogs.h"
#include "exchange/AddressImport.h"

#include <QString>

#include <functional>

// Answers the file dialogs with the names it holds and the import dialog with its answer; it
// may re-match a column first, as a user would.
class FakeExchangeDialogs : public ExchangeDialogs
{
public:
    QString importFileName(QWidget *) override { return importName; }
    QString exportFileName(QWidget *) override { return exportName; }
    bool reviewImport(QWidget *, ImportSource &source, const AddressFields &sender) override
    {
        ++reviews;
        reviewedSender = sender;
        if (rematch)
            rematch(source);
        return accept;
    }

    QString importName;
    QString exportName;
    bool accept = true;
    int reviews = 0;
    AddressFields reviewedSender;
    std::function<void(ImportSource &)> rematch;
};

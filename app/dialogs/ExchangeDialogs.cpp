#include "ExchangeDialogs.h"

#include "ImportDialog.h"
#include "app/texts/ExchangeTexts.h"

#include <QDir>
#include <QFileDialog>

QString WindowExchangeDialogs::importFileName(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, ExchangeTexts::kImportFileCaption,
                                        QDir::currentPath(), ExchangeTexts::kImportFileFilter);
}

QString WindowExchangeDialogs::exportFileName(QWidget *parent)
{
    QString chosenFilter;
    QString name
        = QFileDialog::getSaveFileName(parent, ExchangeTexts::kExportFileCaption,
                                       QDir::current().filePath(ExchangeTexts::kExportDefaultName),
                                       ExchangeTexts::kExportFileFilter, &chosenFilter);
    // A name typed without an extension takes the one of the kind chosen.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += chosenFilter.contains(QLatin1String("vcf")) ? QStringLiteral(".vcf")
                                                            : QStringLiteral(".csv");
    return name;
}

bool WindowExchangeDialogs::reviewImport(QWidget *parent, ImportSource &source,
                                         const AddressFields &sender)
{
    ImportDialog dialog(source, sender, parent);
    return dialog.exec() == QDialog::Accepted;
}

#include "SheetCatalogue.h"

#include "SheetTemplates.h"

SheetCatalogue SheetCatalogue::withTemplatesIn(const QStringList &templateFolders)
{
    SheetCatalogue catalogue;
    for (const StandardSheetRow &row : kStandardSheets)
        catalogue.sheets.push_back(standardSheet(row.which));
    SheetTemplates::Installed templates = SheetTemplates::readFolders(templateFolders);
    // A template of a product the table holds is the same sheet.
    for (LabelSheet &sheet : templates.sheets) {
        if (!catalogue.named(sheet.product))
            catalogue.sheets.push_back(std::move(sheet));
    }
    catalogue.refused = std::move(templates.refused);
    return catalogue;
}

SheetCatalogue SheetCatalogue::installed()
{
    return withTemplatesIn(SheetTemplates::installedFolders());
}

std::optional<LabelSheet> SheetCatalogue::named(const QString &name) const
{
    for (const LabelSheet &sheet : sheets) {
        if (isNamed(sheet, name))
            return sheet;
    }
    return std::nullopt;
}

QStringList SheetCatalogue::keys() const
{
    QStringList keys;
    for (const LabelSheet &sheet : sheets)
        keys << sheet.key;
    return keys;
}

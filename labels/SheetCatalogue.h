#pragma once

#include "LabelError.h"
#include "LabelSheet.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The sheets a user can choose: the program's table, then the desktop's templates.
struct SheetCatalogue
{
    std::vector<LabelSheet> sheets;
    std::vector<LabelError> refused; // template files that could not be read

    // The table and the templates installed in the folders (the system's, when none are given).
    static SheetCatalogue withTemplatesIn(const QStringList &templateFolders);
    static SheetCatalogue installed();

    // The first sheet of that name (see isNamed).
    std::optional<LabelSheet> named(const QString &name) const;
    // Every sheet's key, in the catalogue's order.
    QStringList keys() const;
};

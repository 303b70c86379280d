#pragma once

#include "LabelError.h"
#include "LabelSheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The label sheets of the desktop's template files (Glabels-templates XML, as Debian's
// glabels-data installs them): each Template of size A4 whose label is one rectangle laid out in
// one grid becomes a sheet named by its maker and part ("Avery L7160"). Round labels, CDs,
// other papers and sheets of several grids are passed over.
namespace SheetTemplates {

// A length as the files write it: a number and a unit, pt (also when none is given), in, mm,
// cm or pc; in millimetres.
std::optional<double> lengthMm(QStringView text);

// The sheets of one file's text; a Template whose equiv names a part of the same maker takes that
// part's label, from this file or from the sheets already read. Throws LabelError
// (TemplateMalformed) for a text that is not such a file, naming the path, line and column.
std::vector<LabelSheet> read(const QByteArray &xml, const QString &path,
                             const std::vector<LabelSheet> &readBefore = {});

// Where the template files are installed: libglabels-3.0/templates in each of the system's data
// folders ($XDG_DATA_DIRS, /usr/share).
QStringList installedFolders();

struct Installed
{
    std::vector<LabelSheet> sheets; // in the files' order, each product once
    std::vector<LabelError> refused; // a file that could not be read, and why
};

// Every *.xml and *.template file of the folders, in name order; a file that cannot be read is
// told in refused and the others are read on.
Installed readFolders(const QStringList &folders);

} // namespace SheetTemplates

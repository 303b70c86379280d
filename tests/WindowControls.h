#pragma once

// The main window's controls as a user meets them, found by their object names: what a test or a
// benchmark reads from the window or types into it, with no accessor of the window's own.

#include "app/dialogs/BustaDialog.h"
#include "app/dialogs/PreviewWindow.h"
#include "app/window/ArchiveListModel.h"
#include "app/window/ArchiveListView.h"
#include "common/AddressFields.h"
#include "common/AlignmentSettings.h"
#include "common/EnvelopeFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <vector>

namespace WindowControls {

// The box of one field of the pair (NOMEDEST, CAPDEST, ...).
inline QLineEdit *box(const QWidget *window, Field field)
{
    return window->findChild<QLineEdit *>(QLatin1String(fieldKey(field)));
}

// What the eleven boxes of the pair hold.
inline AddressFields boxes(const QWidget *window)
{
    AddressFields fields;
    for (const Field field : kAddressFields)
        fields[field] = box(window, field)->text();
    return fields;
}

// Fills the eleven boxes, as a paste into each would.
inline void setBoxes(const QWidget *window, const AddressFields &fields)
{
    for (const Field field : kAddressFields)
        box(window, field)->setText(fields[field]);
}

// The box of one of the four offsets (Edit1..Edit4, in the order of Allinea.ini's keys).
inline QLineEdit *offsetBox(const QWidget *window, Offset offset)
{
    return window->findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(int(offset) + 1));
}

inline AlignmentSettings offsets(const QWidget *window)
{
    AlignmentSettings settings;
    for (const OffsetRow &row : kOffsetRows)
        settings.values[size_t(row.offset)] = offsetBox(window, row.offset)->text();
    return settings;
}

inline void setOffsets(const QWidget *window, const AlignmentSettings &settings)
{
    for (const OffsetRow &row : kOffsetRows)
        offsetBox(window, row.offset)->setText(settings.values[size_t(row.offset)]);
}

// The archive's list (ListBox1) and its lines.
inline ArchiveListView *list(const QWidget *window)
{
    return window->findChild<ArchiveListView *>(QStringLiteral("ListBox1"));
}

inline ArchiveListModel *listModel(const QWidget *window)
{
    return qobject_cast<ArchiveListModel *>(list(window)->model());
}

// The records of the selected lines, in the list's order.
inline std::vector<qint64> selectedRecords(const QWidget *window)
{
    const ArchiveListModel *model = listModel(window);
    std::vector<int> rows;
    for (const QModelIndex &index : list(window)->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<qint64> records;
    for (int row : rows)
        records.push_back(model->indexOfRow(row));
    return records;
}

// The strip below the list: the search box and ALTRO's menu.
inline QLineEdit *searchBox(const QWidget *window)
{
    return window->findChild<QLineEdit *>(QStringLiteral("CercaEdit"));
}

inline QMenu *altroMenu(const QWidget *window)
{
    return window->findChild<QMenu *>(QStringLiteral("AltroMenu"));
}

// ANTEPRIMA pressed: the preview window it opened or brought forward.
inline PreviewWindow *openPreview(const QWidget *window)
{
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("AnteprimaBtn")),
                      Qt::LeftButton);
    return window->findChild<PreviewWindow *>(QStringLiteral("AnteprimaWindow"));
}

// The printer's line in BUSTA's list made the current one, as a click on it does (an empty name:
// the system's default). False when the dialog has no list.
inline bool choosePrinter(const BustaDialog *dialog, const QString &printer)
{
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Stampanti"));
    if (!list)
        return false;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == printer)
            list->setCurrentRow(row);
    }
    return true;
}

// The envelope chosen in BUSTA as a user chooses it: its radio button, the sizes of a custom
// page, the turn, MAIUSCOLO and the tray, then OK. False when a control is missing or the tray
// is not among the printer's.
inline bool chooseEnvelope(const QWidget *window, const EnvelopeFormat &format)
{
    static const char *const kTurnButtons[]
        = {"RotazioneStampante", "RotazioneSinistra", "RotazioneDestra"};
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BustaBtn")), Qt::LeftButton);
    auto *dialog = window->findChild<BustaDialog *>(QStringLiteral("BustaDialog"));
    if (!dialog)
        return false;
    auto *paper = dialog->findChild<QRadioButton *>(QLatin1String(format.row().objectName));
    auto *turn = dialog->findChild<QRadioButton *>(kTurnButtons[int(format.turn)]);
    auto *capitals = dialog->findChild<QCheckBox *>(QStringLiteral("MaiuscoloBox"));
    auto *trays = dialog->findChild<QComboBox *>(QStringLiteral("Alimentazione"));
    const int tray = trays ? trays->findData(format.tray) : -1;
    if (!paper || !turn || !capitals || tray < 0)
        return false;
    paper->click();
    if (format.paper == PaperFormat::Custom) {
        dialog->findChild<QSpinBox *>(QStringLiteral("Larghezza"))->setValue(format.widthMm);
        dialog->findChild<QSpinBox *>(QStringLiteral("Altezza"))->setValue(format.heightMm);
    }
    turn->click();
    capitals->setChecked(format.capitals);
    trays->setCurrentIndex(tray);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    return true;
}

} // namespace WindowControls

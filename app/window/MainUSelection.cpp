// The search box over the list and the selection of several lines.
#include "MainU.h"

#include "ArchiveListModel.h"
#include "ArchiveListView.h"
#include "SearchCommand.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

void TMainFM::connectSearchAndSelection()
{
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_search = new SearchCommand(
        m_cercaEdit, m_archive, [this](const std::function<void()> &part) { runGuarded(part); },
        this);
    connect(m_search, &SearchCommand::found, this,
            [this](const RecordIndices &rows) { m_listModel->setRows(rows); });
    connect(m_search, &SearchCommand::emptied, this,
            [this] { runGuarded([this] { MostraBtnClick(); }); });
    // MOSTRA shows the whole archive: the search box is emptied to say so.
    connect(m_mostraBtn, &QPushButton::clicked, this, [this] {
        m_search->stop();
        const QSignalBlocker quiet(m_cercaEdit);
        m_cercaEdit->clear();
    });
}

std::vector<qint64> TMainFM::selectedRecords() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<qint64> records;
    for (int row : rows)
        records.push_back(m_listModel->indexOfRow(row));
    return records;
}

#include "ArchiveListModel.h"

#include "archive/ArchiveCommands.h"

#include <QSize>

ArchiveListModel::ArchiveListModel(const ArchiveCommands &commands, QObject *parent)
    : QAbstractListModel(parent), m_commands(commands)
{
}

void ArchiveListModel::setLiveRecords(LiveRecords live)
{
    beginResetModel();
    m_live = std::move(live);
    m_recentLines.clear();
    endResetModel();
}

QString ArchiveListModel::line(int row) const
{
    return m_commands.listLine(m_live.indexOfRow(row));
}

int ArchiveListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_live.liveCount());
}

QModelIndex ArchiveListModel::index(int row, int column, const QModelIndex &parent) const
{
    // The view asks for the index of every row each time it lays the list out: keep it cheap.
    const bool inside = row >= 0 && row < m_live.liveCount() && column == 0 && !parent.isValid();
    return inside ? createIndex(row, column) : QModelIndex();
}

QVariant ArchiveListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::SizeHintRole)
        return QSize(kLineWidth, kLineHeight);
    if (role != Qt::DisplayRole)
        return {};
    if (const QString *cached = m_recentLines.object(index.row()))
        return *cached;
    try {
        const QString text = line(index.row());
        m_recentLines.insert(index.row(), new QString(text));
        return text;
    } catch (const std::exception &) {
        return QString(); // a record gone from the file paints empty; commands report it
    }
}

QModelIndexList ArchiveListModel::match(const QModelIndex &start, int role, const QVariant &value,
                                        int hits, Qt::MatchFlags flags) const
{
    const bool lineStart = role == Qt::DisplayRole && hits == 1
        && (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith && start.isValid()
        && start.model() == this && value.userType() == QMetaType::QString;
    if (!lineStart)
        return QAbstractListModel::match(start, role, value, hits, flags);
    try {
        const auto found = m_commands.findLineStartingWith(
            value.toString(), m_live, m_live.indexOfRow(start.row()), flags & Qt::MatchWrap,
            flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        if (found)
            return {index(int(m_live.rowOfIndex(*found)))};
    } catch (const std::exception &) {
        // a file that fails to read finds nothing; the commands report it
    }
    return {};
}

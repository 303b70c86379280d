#include "ArchiveListModel.h"

#include "common/OneLine.h"

#include <QSize>

ArchiveListModel::ArchiveListModel(const ArchiveCommands &commands, QObject *parent)
    : QAbstractListModel(parent), m_commands(commands)
{
}

void ArchiveListModel::setRows(RecordIndices rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_rows.shrink_to_fit(); // a pass reserves for every record, deleted ones too
    m_recentLines.clear();
    endResetModel();
}

QString ArchiveListModel::line(int row) const
{
    return m_commands.listLine(indexOfRow(row));
}

int ArchiveListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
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
        // A line break or tab stored in a field would end the painted line there, hiding the
        // rest of the record: the list shows a blank instead.
        const QString text = OneLine::withBlanks(line(index.row()));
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
            value.toString(), m_rows, start.row(), flags & Qt::MatchWrap,
            flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        if (found)
            return {index(int(*found))};
    } catch (const std::exception &) {
        // a file that fails to read finds nothing; the commands report it
    }
    return {};
}

#pragma once

#include "archive/ArchiveCommands.h"

#include <QAbstractListModel>
#include <QCache>

// The archive list: one line per row, each row a record index, in the order given (the live
// records in index order, for MOSTRA). It keeps the indices alone and makes a line's text when
// the view asks, so a list of a million records stays small.
class ArchiveListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int kLineHeight = 13;
    static constexpr int kLineWidth = 3000; // list lines are far wider than the list

    ArchiveListModel(const ArchiveCommands &commands, QObject *parent);

    void setRows(RecordIndices rows);
    void clear() { setRows({}); }
    const RecordIndices &rows() const { return m_rows; }
    // The index of the record on row (0 <= row < rowCount()).
    qint64 indexOfRow(int row) const { return m_rows[std::size_t(row)]; }
    // The line of a row, read from the file now; throws when the file no longer has the record.
    QString line(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Typing in the list looks for a line that starts with the keys typed; done here on the
    // file's bytes instead of a line at a time, it is one quick pass even over a million lines.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits,
                          Qt::MatchFlags flags) const override;

private:
    const ArchiveCommands &m_commands;
    RecordIndices m_rows;
    mutable QCache<int, QString> m_recentLines {256}; // rows the view paints again and again
};

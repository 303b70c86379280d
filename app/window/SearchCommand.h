#pragma once

#include "archive/ListSearch.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QLineEdit;

// The search box: each change of its text starts a pass over the archive, which goes on in short
// parts from the event loop, so that the keys typed meanwhile are answered at once; the list
// shows the pass's result when it ends. A small archive is searched whole at the key.
class SearchCommand : public QObject
{
    Q_OBJECT

public:
    // Runs a part of the pass so that an error it raises is reported (the window's runGuarded).
    using Guard = std::function<void(const std::function<void()> &)>;

    SearchCommand(QLineEdit *box, const AddressArchive &archive, Guard guard, QObject *parent);

    // A record was rewritten (MODIFICA, CANCELLA): with a text in the box, the list shows the
    // search's result again, every record looked at anew.
    void archiveRewritten();
    // The list shows something else now (MOSTRA): a pass under way is dropped.
    void stop();

signals:
    // The lines that hold the text, for the list.
    void found(const RecordIndices &rows);
    // The box was emptied: the list shows the whole archive.
    void emptied();

private:
    void startPass();
    void runPart();

    QLineEdit *m_box;
    ListSearch m_search;
    Guard m_guard;
    QTimer m_parts;
};

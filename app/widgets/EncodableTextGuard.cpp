#include "EncodableTextGuard.h"

#include "app/texts/MainTexts.h"
#include "common/Cp1252.h"
#include "common/OneLine.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>

namespace {

// A box holds one line: each run of line breaks, tabs or other control characters (text pasted
// from several lines) becomes one blank, as the box shows it.
QString joinedLines(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!OneLine::isControl(text.at(i))) {
            line += text.at(i);
            continue;
        }
        line += QLatin1Char(' ');
        while (i + 1 < text.size() && OneLine::isControl(text.at(i + 1)))
            ++i;
    }
    return line;
}

// What a box holds of a text: one line, with letters and their combining accents composed when
// that is what brings them into the code page.
QString oneLine(const QString &text)
{
    const bool compose = !Cp1252::firstUnencodable(text).isEmpty();
    return joinedLines(compose ? text.normalized(QString::NormalizationForm_C) : text);
}

} // namespace

EncodableTextGuard::EncodableTextGuard(QLineEdit *box, Report report)
    : QObject(box), m_box(box), m_report(std::move(report)), m_accepted(box->text())
{
    // textChanged also follows the texts the program sets; textEdited only the user's edits.
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (Cp1252::firstUnencodable(text).isEmpty()) {
            m_accepted = text;
            m_acceptedCursor = m_box->cursorPosition();
        }
    });
    connect(box, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (m_box->text() == m_accepted)
            m_acceptedCursor = position;
    });
    connect(box, &QLineEdit::textEdited, this, &EncodableTextGuard::edited);
    box->installEventFilter(this);
}

bool EncodableTextGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box || m_box->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->matches(QKeySequence::Paste)) {
            // A letter typed into a full box is refused by the box: said, not silent.
            if (!key->text().isEmpty() && key->text().front().isPrint())
                sayWhatDoesNotFit(key->text());
            return false;
        }
        paste(QClipboard::Clipboard);
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Where the desktop has a selection to paste, the middle button pastes it at the place
        // its press put the cursor.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        m_box->deselect();
        paste(QClipboard::Selection);
        return true;
    case QEvent::ContextMenu:
        showMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    case QEvent::Drop:
        return dropped(static_cast<QDropEvent *>(event));
    default:
        return false;
    }
}

void EncodableTextGuard::paste(QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (text.isEmpty() && !m_box->hasSelectedText())
        return;
    sayWhatDoesNotFit(oneLine(text));
    m_box->insert(oneLine(text)); // what the limit leaves goes on to edited() as any edit does
}

// Text dropped from elsewhere goes where it was dropped, as Qt puts it; text moved within the box
// is one line already and is left to Qt.
bool EncodableTextGuard::dropped(QDropEvent *drop)
{
    const QString text = drop->mimeData()->text();
    if (text.isNull() || drop->source() == m_box)
        return false;
    m_box->setCursorPosition(m_box->cursorPositionAt(drop->position().toPoint()));
    drop->acceptProposedAction();
    sayWhatDoesNotFit(oneLine(text));
    m_box->insert(oneLine(text));
    // The caret the drag showed goes, as after any drag that leaves the box.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(m_box, &leave);
    return true;
}

// The box's own menu, its paste entry pasting as the keys do.
void EncodableTextGuard::showMenu(const QPoint &at)
{
    QMenu *menu = m_box->createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        // Qt ties the entry to the box's paste() by name.
        if (disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste())))
            connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

// The box's length limit cuts an insertion without a word: a tooltip at the box says what stayed
// out, without a box to answer.
void EncodableTextGuard::sayWhatDoesNotFit(const QString &inserted)
{
    const qsizetype room
        = m_box->maxLength() - (m_box->text().size() - m_box->selectedText().size());
    if (inserted.size() <= room)
        return;
    const QString left = inserted.mid(std::max<qsizetype>(room, 0)).trimmed();
    QToolTip::showText(m_box->mapToGlobal(QPoint(0, m_box->height())),
                       MainTexts::kCutAtCapacity.arg(m_box->maxLength()).arg(left), m_box);
}

void EncodableTextGuard::edited(const QString &edit)
{
    // Some programs copy "à" as "a" and a combining accent: composed, it fits the code page.
    const QString line = oneLine(edit);
    const QString character = Cp1252::firstUnencodable(line);
    if (!character.isEmpty()) {
        const int cursor = m_acceptedCursor;
        m_box->setText(m_accepted);
        m_box->setCursorPosition(cursor);
        m_report(character);
        return;
    }
    if (line != edit) {
        const int cursor = int(oneLine(edit.left(m_box->cursorPosition())).size());
        m_box->setText(line);
        m_box->setCursorPosition(cursor);
    }
}

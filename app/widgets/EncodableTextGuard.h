#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

#include <functional>

class QDropEvent;
class QLineEdit;
class QPoint;

// Keeps a box free of characters the archive's code page cannot hold: an edit that brings one in
// (typed or pasted) is undone and reported, so nothing is changed silently when saved. Text
// pasted from several lines is joined into one, each line break a blank, as the box shows it;
// letters pasted as a base letter and a combining accent are composed into one. A paste (by key,
// by the box's menu or by the middle button) or a drop is made one line before the box's length
// limit cuts it, so the limit counts what the box will hold: a line break that becomes one blank,
// or an accent that joins its letter, takes no place of its own.
class EncodableTextGuard : public QObject
{
    Q_OBJECT

public:
    using Report = std::function<void(const QString &character)>;

    EncodableTextGuard(QLineEdit *box, Report report);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edited(const QString &edit);
    void paste(QClipboard::Mode mode);
    void showMenu(const QPoint &at);
    bool dropped(QDropEvent *drop);
    void sayWhatDoesNotFit(const QString &inserted);

    QLineEdit *m_box = nullptr;
    Report m_report;
    QString m_accepted;
    int m_acceptedCursor = 0;
};

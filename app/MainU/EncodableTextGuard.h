#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// Keeps a box free of characters the archive's code page cannot hold: an edit that brings one in
// (typed or pasted) is undone and reported, so nothing is changed silently when saved. Text
// pasted from several lines is joined into one, each line break a blank, as the box shows it;
// letters pasted as a base letter and a combining accent are composed into one.
class EncodableTextGuard : public QObject
{
    Q_OBJECT

public:
    using Report = std::function<void(const QString &character)>;

    EncodableTextGuard(QLineEdit *box, Report report);

private:
    void edited(const QString &edit);

    QLineEdit *m_box = nullptr;
    Report m_report;
    QString m_accepted;
    int m_acceptedCursor = 0;
};

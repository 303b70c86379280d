#pragma once

#include <QDateTime>
#include <QFile>
#include <QtTest>

// Sets a file's time of writing, as a file last saved then would have it, or as a program that
// puts the time back after a write leaves it.
inline void setWrittenAt(const QString &path, const QDateTime &when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

inline QDateTime anHourAgo()
{
    return QDateTime::currentDateTime().addSecs(-3600);
}

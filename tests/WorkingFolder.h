#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// A fresh temporary folder that is the working folder while it lives, so the archive that a
// test opens by its bare name lands there and no test touches another's files.
class WorkingFolder
{
public:
    WorkingFolder()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }
    ~WorkingFolder() { QDir::setCurrent(QDir::tempPath()); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

#pragma once

#include "FakeExchangeDialogs.h"
#include "FakePdfChooser.h"
#include "FileBytes.h"
#include "OffsetTexts.h"
#include "WindowControls.h"
#include "app/window/ArchiveListView.h"
#include "app/window/MainU.h"
#include "archive/AddressArchive.h"
#include "archive/AddressRecord.h"
#include "common/Prompts.h"
#include "envelope/QREPU/QREPU.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Stores the four offsets in Allinea.ini in the folder, as Salva writes them.
inline void writeAlignment(const QString &folder, const QStringList &values)
{
    QFile file(QDir(folder).filePath(QStringLiteral("Allinea.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[ALLINEA]\r\n");
    for (int i = 0; i < values.size(); ++i)
        file.write(QStringLiteral("EDIT%1=%2\r\n").arg(i + 1).arg(values[i]).toLatin1());
}

// The four offset boxes as they show now, in the order of Allinea.ini's keys.
inline QStringList shownOffsets(const QWidget &window)
{
    return valuesOf(WindowControls::offsets(&window));
}

// The pair the archive in the working folder holds at this index, read as the program reads it.
inline AddressFields storedPair(qint64 index)
{
    AddressArchive archive;
    archive.open();
    AddressRecord record;
    archive.readAt(index, record);
    return record.addressFields();
}

// Another window of the program (as the print progress window) takes the focus and closes; the
// main window takes the focus back, which is one of its activations.
inline void returnFromProgramWindow(QWidget *window)
{
    auto other = std::make_unique<QWidget>();
    other->show();
    other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other.get()));
    other->close();
    other.reset();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The times the window's list is filled anew with lines. Every activation fills it from the file,
// so while the archive holds a live record each activation counts once here: one missing or one
// too many shows.
class ListFills
{
public:
    explicit ListFills(const QWidget *window) : m_model(WindowControls::listModel(window))
    {
        QObject::connect(m_model, &QAbstractItemModel::modelReset, &m_receiver, [this] {
            if (m_model->rowCount() > 0)
                ++m_count;
        });
    }
    int count() const { return m_count; }

private:
    const QAbstractItemModel *m_model;
    QObject m_receiver;
    int m_count = 0;
};

// Answers every box at once and remembers what was asked.
class RecordingPrompts : public Prompts
{
public:
    void error(const QString &text) override { errors << text; }
    void startUpError(const QString &text) override { startUpErrors << text; }
    bool confirm(const QString &text) override
    {
        confirmations << text;
        return answers.isEmpty() ? confirmAnswer : answers.takeFirst();
    }
    void message(const QString &text) override { messages << text; }
    int total() const
    {
        return int(errors.size() + startUpErrors.size() + confirmations.size() + messages.size());
    }

    QStringList errors;
    QStringList startUpErrors;
    QStringList confirmations;
    QStringList messages;
    bool confirmAnswer = true;
    QList<bool> answers; // the answers to the next confirmations, in order; then confirmAnswer
};

// The window's file dialogs, answered at once.
struct TestChoosers
{
    FakePdfChooser pdf;
    FakeExchangeDialogs exchange;
    FileChoosers all() { return {pdf, exchange}; }
};

// A fresh main window, shown and active, working in a temporary folder of its own.
class MainWindowFixture
{
public:
    MainWindowFixture()
    {
        QVERIFY(folder.isValid());
        QVERIFY(QDir::setCurrent(folder.path()));
        open();
    }
    ~MainWindowFixture()
    {
        window.reset();
        QDir::setCurrent(QDir::tempPath());
    }
    // The program closed and started again in the same folder: the new window reads the archive
    // and the settings files as they are now.
    void reopen()
    {
        window.reset();
        open();
    }

    template<typename T = QWidget> T *control(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    QLineEdit *box(Field field) const { return WindowControls::box(window.get(), field); }
    AddressFields boxes() const { return WindowControls::boxes(window.get()); }
    void click(const QString &buttonName) const
    {
        QWidget *button = control(buttonName);
        QVERIFY2(button, qPrintable(buttonName));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A double click as the desktop delivers it: a click, then a double-click press and its
    // release.
    void doubleClick(const QString &buttonName) const
    {
        click(buttonName);
        QWidget *button = control(buttonName);
        QTest::mouseDClick(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    }
    // An item of ALTRO's menu, chosen.
    void trigger(const QString &actionName) const
    {
        QAction *action = window->findChild<QAction *>(actionName);
        QVERIFY2(action, qPrintable(actionName));
        action->trigger();
    }
    // ALTRO's "Salva PDF...", its file chooser answering name in the working folder: that file.
    QString savePdf(const QString &name)
    {
        choosers.pdf.answer = folder.filePath(name);
        trigger(QStringLiteral("SalvaPdfAction"));
        return choosers.pdf.answer;
    }
    ArchiveListView *list() const { return WindowControls::list(window.get()); }
    int listRows() const { return list()->model()->rowCount(); }
    QString listLine(int row) const
    {
        const QAbstractItemModel *model = list()->model();
        return model->data(model->index(row, 0)).toString();
    }
    void clickListRow(int row) const
    {
        ArchiveListView *view = list();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // keyClicks knows ASCII alone: each character goes as a key press that carries its text.
    static void type(QWidget *widget, const QString &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length),
                                Qt::NoModifier);
            i += length - 1;
        }
    }
    QByteArray archiveBytes() const
    {
        return fileBytes(folder.filePath(QStringLiteral("indir.salvi")));
    }

    QTemporaryDir folder;
    RecordingPrompts prompts;
    TestChoosers choosers;
    TQRFM report; // the window's report form, made before it and gone after it
    std::unique_ptr<TMainFM> window;

private:
    void open()
    {
        window = std::make_unique<TMainFM>(prompts, choosers.all(), report, folder.path());
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
};

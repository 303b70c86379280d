#include "WindowHarness.h"

#include "BenchSupport.h"
#include "TypicalPair.h"

#include "app/window/MainU.h"
#include "archive/AddressRecord.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

void WindowHarness::StopOnError::error(const QString &text)
{
    Bench::fail(QStringLiteral("the window reported: %1").arg(text));
}

WindowHarness::WindowHarness(const std::string &folder)
{
    if (!QDir::setCurrent(QString::fromStdString(folder)))
        Bench::fail(QStringLiteral("cannot work in %1").arg(QString::fromStdString(folder)));
    m_pdfChooser.pdfPath = QDir::current().absoluteFilePath(QStringLiteral("busta.pdf"));
    m_window = std::make_unique<TMainFM>(m_prompts, FileChoosers {m_pdfChooser, m_exchangeDialogs},
                                         m_report, m_settingsFolder.path());
    m_window->show();
    // The offscreen platform activates a shown window at once; the activation then fills the list.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    if (QApplication::activeWindow() != m_window.get())
        Bench::fail(QStringLiteral("the window was never activated"));
}

WindowHarness::~WindowHarness() = default;

void WindowHarness::click(const char *buttonName)
{
    auto *button = m_window->findChild<QPushButton *>(QLatin1String(buttonName));
    if (!button)
        Bench::fail(QStringLiteral("the window has no button %1").arg(QLatin1String(buttonName)));
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowHarness::trigger(const char *actionName)
{
    auto *action = m_window->findChild<QAction *>(QLatin1String(actionName));
    if (!action)
        Bench::fail(QStringLiteral("the window has no item %1").arg(QLatin1String(actionName)));
    action->trigger();
}

QByteArray WindowHarness::writeRecordFile(const std::string &path)
{
    AddressRecord record;
    record.setText(Field::DeletedMark, QStringLiteral(" "));
    record.setText(Field::RecordNumber, QStringLiteral("999999"));
    record.setAddressFields(typicalPair());
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(record.data(), AddressRecord::kSize) != AddressRecord::kSize || !file.flush())
        Bench::fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    return QByteArray(record.data(), AddressRecord::kSize);
}

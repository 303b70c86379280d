#include "ReportProgressWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kTitle = "Stampa in corso";
const char *const kText = "Stampa della busta in corso...";
const char *const kCancel = "Annulla";
const char *const kPageOf = "Busta %1 di %2";

} // namespace

ReportProgressWindow::ReportProgressWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_text(new QLabel(QString::fromUtf8(kText), this)),
      m_cancel(new QPushButton(QString::fromUtf8(kCancel), this))
{
    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowModality(Qt::NonModal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
}

void ReportProgressWindow::begin()
{
    m_cancelled = false;
    m_printing = true;
    show();
    raise();
    QCoreApplication::processEvents();
}

void ReportProgressWindow::setPage(int number, int count)
{
    // One envelope keeps the plain sentence; a job of several counts them.
    m_text->setText(count > 1 ? QString::fromUtf8(kPageOf).arg(number).arg(count)
                              : QString::fromUtf8(kText));
}

bool ReportProgressWindow::isCancelled()
{
    QCoreApplication::processEvents();
    return m_cancelled;
}

void ReportProgressWindow::end()
{
    m_printing = false;
    close();
    emit closed();
}

void ReportProgressWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window while the page is produced means the same as Annulla.
    if (m_printing)
        m_cancelled = true;
    event->accept();
}

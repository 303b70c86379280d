#include "ReportProgressWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

ReportProgressWindow::ReportProgressWindow(Captions captions, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_captions(std::move(captions)), m_text(new QLabel(m_captions.printing, this)),
      m_cancel(new QPushButton(m_captions.cancel, this))
{
    setWindowTitle(m_captions.title);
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
    m_text->setText(count > 1 ? m_captions.pageOf.arg(number).arg(count) : m_captions.printing);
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

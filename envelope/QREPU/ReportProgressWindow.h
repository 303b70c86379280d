#pragma once

#include "envelope/PrintProgress.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The small window shown while the envelope page is produced. It is not modal: the rest of the
// program keeps receiving events, and "Annulla" (or closing it) cancels the print.
class ReportProgressWindow : public QWidget, public PrintProgress
{
    Q_OBJECT

public:
    // The words the window shows; pageOf takes the envelope's number and the job's count.
    struct Captions
    {
        QString title;
        QString printing;
        QString cancel;
        QString pageOf;
    };

    explicit ReportProgressWindow(Captions captions, QWidget *parent = nullptr);

    void begin() override;
    void setPage(int number, int count) override;
    bool isCancelled() override;
    void end() override;

signals:
    // The window has closed at the end of a print, whether it was sent, cancelled or failed.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    const Captions m_captions;
    QLabel *m_text = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_cancelled = false;
    bool m_printing = false;
};

#pragma once

#include "app/dialogs/PreviewPage.h"

#include <QObject>
#include <QPointer>

#include <functional>

class PreviewWindow;
class QWidget;

// ANTEPRIMA: the preview window, made on the first click and raised on the next ones, drawn
// afresh whenever the page changes. It knows the window only through what it is given: where to
// take the page from and what its Stampa and Salva PDF... buttons do.
class PreviewCommand : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<PreviewPage()> page; // the page as it would print now
        std::function<void()> print; // Stampa: STAMPA's path, questions included
        std::function<void()> savePdf; // Salva PDF...
    };

    PreviewCommand(QWidget *owner, Actions actions);

    bool isOpen() const;
    // Opens the preview, or raises the open one.
    void open();
    // Takes the page anew, when the preview is open.
    void refresh();
    // The open preview, or nothing: the parent for a file dialog asked from it.
    PreviewWindow *window() const;

private:
    QWidget *m_owner;
    Actions m_actions;
    QPointer<PreviewWindow> m_window;
};

#pragma once

#include "PreviewPage.h"

#include <QDialog>

#include <functional>

class QLabel;
class QScrollArea;

// The page drawn in the widget: fitted to it, or at its real size in millimetres on the screen.
class PagePreview : public QWidget
{
    Q_OBJECT

public:
    explicit PagePreview(QWidget *parent = nullptr);

    void setPage(const PreviewPage &page);
    void setRealSize(bool realSize);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The resolution the page is drawn at now, and where it lies in the widget.
    int dotsPerInch() const;
    QRect pageRect() const;
    int fittedDotsPerInch() const;
    int realDotsPerInch() const;

    PreviewPage m_page;
    bool m_realSize = false;
    QImage m_image; // the page as last drawn, at m_imageDpi
    int m_imageDpi = 0;
};

// ANTEPRIMA: the page as it would print, kept up to date from its source, with the commands to
// print it or save it as a PDF file; what those do is its owner's, told by the two signals.
class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PreviewWindow(std::function<PreviewPage()> source, QWidget *parent = nullptr);

    // Takes the page anew from the source.
    void refresh();

signals:
    void printPressed(); // Stampa, once for a double click
    void savePdfPressed(); // Salva PDF...

private:
    std::function<PreviewPage()> m_source;
    PagePreview *m_preview = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_words = nullptr;
};

#include "PreviewWindow.h"

#include "app/texts/PreviewTexts.h"
#include "app/widgets/DoubleClickGuard.h"
#include "app/widgets/ScreenPlacement.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 8; // pixels of grey around the page
constexpr double kMmPerInch = 25.4;

} // namespace

PagePreview::PagePreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnteprimaPagina"));
    setMinimumSize(120, 80);
}

void PagePreview::setPage(const PreviewPage &page)
{
    m_page = page;
    setRealSize(m_realSize); // the real size may be another format's
}

// At the real size the widget is as large as the page, and the scroll area around it scrolls.
void PagePreview::setRealSize(bool realSize)
{
    m_realSize = realSize;
    const QSize page = PreviewImage::pixelSize(m_page.format, realDotsPerInch());
    setMinimumSize(realSize ? page + QSize(2 * kGap, 2 * kGap) : QSize(120, 80));
    m_imageDpi = 0;
    update();
}

int PagePreview::realDotsPerInch() const
{
    return std::max(1, int(std::lround(screen()->physicalDotsPerInch())));
}

int PagePreview::fittedDotsPerInch() const
{
    const QSizeF mm = m_page.format.sizeMm();
    const double across = (width() - 2 * kGap) / (mm.width() / kMmPerInch);
    const double down = (height() - 2 * kGap) / (mm.height() / kMmPerInch);
    return std::max(1, int(std::floor(std::min(across, down))));
}

int PagePreview::dotsPerInch() const
{
    return m_realSize ? realDotsPerInch() : fittedDotsPerInch();
}

QRect PagePreview::pageRect() const
{
    const QSize size = PreviewImage::pixelSize(m_page.format, dotsPerInch());
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void PagePreview::resizeEvent(QResizeEvent *event)
{
    m_imageDpi = 0;
    QWidget::resizeEvent(event);
}

void PagePreview::paintEvent(QPaintEvent *)
{
    const int dpi = dotsPerInch();
    if (m_imageDpi != dpi) {
        m_image = PreviewImage::markedPage(m_page, dpi);
        m_imageDpi = dpi;
    }
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const QRect page = pageRect();
    painter.drawImage(page.topLeft(), m_image);
    // The envelope's edge, just outside the page's own pixels.
    painter.setPen(Qt::black);
    painter.drawRect(page.adjusted(-1, -1, 0, 0));
}

PreviewWindow::PreviewWindow(std::function<PreviewPage()> source, QWidget *parent)
    : QDialog(parent), m_source(std::move(source))
{
    setObjectName(QStringLiteral("AnteprimaWindow"));
    setWindowTitle(PreviewTexts::kPreviewTitle);
    setSizeGripEnabled(true);
    m_preview = new PagePreview;
    m_scroll = new QScrollArea;
    m_scroll->setWidget(m_preview);
    m_scroll->setWidgetResizable(true);
    m_words = new QLabel;
    m_words->setObjectName(QStringLiteral("AnteprimaParole"));
    m_words->setWordWrap(true);

    auto *realSize = new QPushButton(PreviewTexts::kRealSize);
    realSize->setObjectName(QStringLiteral("AnteprimaRealeBtn"));
    realSize->setCheckable(true);
    realSize->setToolTip(PreviewTexts::kRealSizeHint);
    auto *realSizeKey = new QAction(this);
    realSizeKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(realSizeKey, &QAction::triggered, realSize, &QPushButton::toggle);
    addAction(realSizeKey);
    connect(realSize, &QPushButton::toggled, m_preview, &PagePreview::setRealSize);
    auto *print = new QPushButton(PreviewTexts::kPreviewPrint);
    print->setObjectName(QStringLiteral("AnteprimaStampaBtn"));
    new DoubleClickGuard(print);
    connect(print, &QPushButton::clicked, this, &PreviewWindow::printPressed);
    auto *savePdf = new QPushButton(PreviewTexts::kSavePdf);
    savePdf->setObjectName(QStringLiteral("AnteprimaPdfBtn"));
    connect(savePdf, &QPushButton::clicked, this, &PreviewWindow::savePdfPressed);
    auto *close = new QPushButton(PreviewTexts::kPreviewClose);
    close->setObjectName(QStringLiteral("AnteprimaChiudiBtn"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *button : {realSize, print, savePdf, close})
        button->setAutoDefault(false); // Enter in the window presses nothing by surprise

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(realSize);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(savePdf);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_words);
    layout->addLayout(buttons);
    resize(720, 480);
    fitOnScreen(*this, parent);
    refresh();
}

void PreviewWindow::refresh()
{
    const PreviewPage page = m_source();
    m_preview->setPage(page);
    m_words->setText(page.description);
}

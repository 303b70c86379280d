// The program's start-up, timed from outside the program: the application and its main window
// built from the window's own library as main() builds them, up to the paint that follows the
// window's first activation (the list filled, the offsets loaded). The activation is seen in the
// list's fill, the reset of its model: the paint waited for is the first one after the last reset,
// which the event loop delivers once the whole activation is over. Prints "startup-ms N" and
// exits. Run it in the working folder that holds the archive. A window not activated within 30 s
// (a display without a window manager) ends it with status 1 and no figure.

#include "WindowHarness.h"

#include "app/widgets/QtTranslation.h"
#include "app/window/MainU.h"
#include "envelope/QREPU/QREPU.h"
#include "tests/WindowControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kGiveUpMs = 30000;

// Waits for the window's first activation, then for the whole window's paint after it. The
// activation fills the list (emptied, then given the archive's lines: each a reset of its model)
// and nothing resets it before; the paint comes from the event loop, after the whole activation.
class FirstPaintAfterActivation : public QObject
{
public:
    FirstPaintAfterActivation(TMainFM &window, const QElapsedTimer &sinceStart)
        : m_window(window), m_sinceStart(sinceStart)
    {
        connect(WindowControls::listModel(&window), &QAbstractItemModel::modelReset, this, [this] {
            m_window.installEventFilter(this); // once, however many resets the fill takes
            m_window.update(); // the whole window, whether or not it was painted before
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            // The controls paint after the window, in the same pass: report when it is over.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report()
    {
        std::printf("startup-ms %.3f\n", m_sinceStart.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    TMainFM &m_window;
    const QElapsedTimer &m_sinceStart;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plinaro"));
    installQtTranslation(app);
    WindowHarness::StopOnError prompts;
    const QTemporaryDir settingsFolder;
    TQRFM report;
    DesktopPdfFileChooser pdfChooser;
    WindowExchangeDialogs exchangeDialogs;
    TMainFM window(prompts, {pdfChooser, exchangeDialogs}, report, settingsFolder.path());
    FirstPaintAfterActivation paint(window, sinceStart);
    window.show();
    // On a display with no window manager to activate it, the window waits for ever: say so.
    QTimer::singleShot(kGiveUpMs, &app, [] {
        std::fprintf(stderr, "startup_window: the window was not activated within %d s\n",
                     kGiveUpMs / 1000);
        QCoreApplication::exit(1);
    });
    return app.exec();
}

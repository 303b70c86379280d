// Start-up: the application and its title, the main window, the report form, the event loop.
#include "MainU/MainU.h"
#include "MainU/MessageBoxPrompts.h"
#include "envelope/QREPU/QREPU.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Every error that escapes an event handler ends here instead of leaving the event loop. Until
// the main window has installed its handler the error's own text is shown.
class PlinaroApplication : public QApplication
{
public:
    using QApplication::QApplication;

    std::function<void(const std::exception &)> errorHandler;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            report(error);
        }
        return false;
    }

private:
    void report(const std::exception &error)
    {
        if (errorHandler) {
            errorHandler(error);
            return;
        }
        QMessageBox::critical(nullptr, applicationDisplayName(),
                              QString::fromLocal8Bit(error.what()) + QLatin1Char('.'));
    }
};

// With PLINARO_TRACE_STARTUP=1 the program prints how long it took to be ready, that is shown,
// activated once and painted, and exits: benchmarks time the start-up this way.
void traceStartUp(TMainFM &window, const QElapsedTimer &sinceStart)
{
    window.repaint();
    std::printf("startup-ms %.3f\n", sinceStart.nsecsElapsed() / 1e6);
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();

    PlinaroApplication app(argc, argv);
    // The display name follows the application name; set on its own, X11 would add it to every
    // window caption.
    QApplication::setApplicationName(QStringLiteral("Plinaro"));

    MessageBoxPrompts prompts;
    TMainFM MainFM(prompts, QCoreApplication::applicationDirPath());
    app.errorHandler
        = [&MainFM](const std::exception &error) { MainFM.ApplicationErrorHandler(error); };
    TQRFM QRFM;
    MainFM.setReportForm(&QRFM);

    if (qEnvironmentVariableIntValue("PLINARO_TRACE_STARTUP") == 1) {
        QObject::connect(&MainFM, &TMainFM::activationDone, &MainFM,
                         [&MainFM, &sinceStart] { traceStartUp(MainFM, sinceStart); });
    }
    MainFM.show();
    return app.exec();
}

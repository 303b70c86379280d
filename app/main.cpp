// Start-up: the application, its title and Qt's texts in the desktop's language, the main window,
// the report form, the event loop.
#include "CommandLine.h"
#include "ExchangeCommand.h"
#include "MainU/MainU.h"
#include "MainU/MessageBoxPrompts.h"
#include "MainU/ProgramFolder.h"
#include "MainU/QtTranslation.h"
#include "envelope/QREPU/QREPU.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/" PLINARO_APP_ID ".png").arg(size));
    return icon;
}

// With PLINARO_TRACE_STARTUP=1 the program prints how long it took to be ready, that is shown,
// activated once and painted whole, and exits: benchmarks time the start-up this way. The time
// is taken once the paint that follows the activation has finished, window and controls.
class StartUpTrace : public QObject
{
public:
    StartUpTrace(TMainFM &window, const QElapsedTimer &sinceStart)
        : QObject(&window), m_window(window), m_sinceStart(sinceStart)
    {
        connect(
            &window, &TMainFM::activationDone, this,
            [this] {
                m_window.installEventFilter(this);
                m_window.update(); // the whole window, whether or not it was painted before
            },
            Qt::SingleShotConnection);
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

    // --help, --version and a wrong line are answered without a display; a folder is entered.
    CommandLine line = parseCommandLine(argumentsOf(argc, argv));
    line.exchangeFile = absoluteFileName(line.exchangeFile); // named from where the user is
    if (const auto reply = replyWithoutWindow(line))
        return answer(*reply);
    // --import and --export run in the working folder and exit, with no window.
    if (line.action == CommandLine::Action::Import || line.action == CommandLine::Action::Export)
        return answer(runExchange(line.action, line.exchangeFile));

    QApplication app(argc, argv);
    // The display name follows the application name; set on its own, X11 would add it to every
    // window caption.
    QApplication::setApplicationName(QStringLiteral("Plinaro"));
    // The desktop matches the window to its menu entry, and so to the entry's icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PLINARO_APP_ID));
    QApplication::setWindowIcon(programIcon());
    installQtTranslation(app, QLocale::system());

    MessageBoxPrompts prompts;
    // Allinea.ini is the user's; one beside the program is a portable copy or the defaults.
    const ProgramFolder programFolder;
    TQRFM QRFM; // before the window, which prints on it, so that it goes after the window
    // Every handler of the window runs guarded: its errors reach the window's error box.
    TMainFM MainFM(prompts, QRFM, programFolder.settingsLocation());
    MainFM.setUserGuide(UserGuide(UserGuide::installedCopyFor(ProgramFolder::runningExecutable())));

    if (qEnvironmentVariableIntValue("PLINARO_TRACE_STARTUP") == 1)
        new StartUpTrace(MainFM, sinceStart);
    MainFM.show();
    return app.exec();
}

// Start-up: the application, its title and Qt's texts in the desktop's language, the main window,
// the report form, the event loop.
#include "CheckCommand.h"
#include "CommandLine.h"
#include "ExchangeCommand.h"
#include "LabelsCommand.h"
#include "app/texts/CommandLineTexts.h"
#include "app/widgets/MessageBoxPrompts.h"
#include "app/widgets/ProgramFolder.h"
#include "app/widgets/QtTranslation.h"
#include "app/window/MainU.h"
#include "envelope/QREPU/QREPU.h"

#include <QApplication>
#include <QIcon>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/" PLINARO_APP_ID ".png").arg(size));
    return icon;
}

// Qt ends the program with a message of its own when it cannot reach a display while the
// application is made; this handler, in force meanwhile, says it in Italian, with what to do,
// and exits with 1.
QtMessageHandler g_qtMessages = nullptr;

void noDisplayHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Qt's own words on the platform that failed are left out: ours follow.
    if (type != QtFatalMsg) {
        if (!context.category || std::strncmp(context.category, "qt.qpa.", 7) != 0)
            g_qtMessages(type, context, text);
        return;
    }
    std::fputs(CommandLineTexts::kNoDisplay.toLocal8Bit().constData(), stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    // A write at a file-size limit fails with EFBIG, which is told, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // --help, --version and a wrong line are answered without a display; a folder is entered.
    CommandLine line = parseCommandLine(argumentsOf(argc, argv));
    line.exchangeFile = absoluteFileName(line.exchangeFile); // named from where the user is
    if (const auto reply = replyWithoutWindow(line))
        return answer(*reply);
    // --import and --export run in the working folder and exit, with no window.
    if (line.action == CommandLine::Action::Import || line.action == CommandLine::Action::Export)
        return answer(runExchange(line.action, line.exchangeFile));
    // --check reads the archive and says which addresses the post would refuse; where the lines
    // stand on the envelope needs the fonts of a display it never opens.
    if (line.action == CommandLine::Action::Check) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return answer(runCheck());
    }
    // --labels draws its PDF with the fonts of a display it never opens: none is needed.
    if (line.action == CommandLine::Action::Labels) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return answer(runLabels(line.labelSheet, line.exchangeFile));
    }

    g_qtMessages = qInstallMessageHandler(noDisplayHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_qtMessages);
    // The display name follows the application name; set on its own, X11 would add it to every
    // window caption.
    QApplication::setApplicationName(QStringLiteral("Plinaro"));
    // The desktop matches the window to its menu entry, and so to the entry's icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PLINARO_APP_ID));
    QApplication::setWindowIcon(programIcon());
    installQtTranslation(app);

    MessageBoxPrompts prompts;
    // Allinea.ini is the user's; one beside the program is a portable copy or the defaults.
    const ProgramFolder programFolder;
    TQRFM QRFM; // before the window, which prints on it, so that it goes after the window
    // Every handler of the window runs guarded: its errors reach the window's error box.
    DesktopPdfFileChooser pdfChooser;
    WindowExchangeDialogs exchangeDialogs;
    TMainFM MainFM(prompts, {pdfChooser, exchangeDialogs}, QRFM, programFolder.settingsLocation());
    MainFM.setUserGuide(UserGuide(UserGuide::installedCopyFor(ProgramFolder::runningExecutable())));

    MainFM.show();
    return app.exec();
}

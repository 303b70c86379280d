#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <optional>

// What the command line asks for. Names stay bytes as the system gave them: a folder whose name
// is not UTF-8 must reach the system unchanged.
struct CommandLine
{
    enum class Action { Start, ShowHelp, ShowVersion, Refuse, Import, Export, Labels, Check };

    Action action = Action::Start;
    QByteArray folder; // CARTELLA; empty: the current folder
    bool inUserDataFolder = false; // the working folder is the user's data folder
    QString refusal; // why the line was refused (Action::Refuse)
    QByteArray exchangeFile; // FILE of --import or --export, FILE.pdf of --labels
    QString labelSheet; // FOGLIO of --labels
};

// arguments: the command line without the program's name.
CommandLine parseCommandLine(const QByteArrayList &arguments);

// What the program answers on its streams before any window, and with which exit code.
struct CommandLineReply
{
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// Answers --help, --version and a refused line, or makes the folder the line names the working
// folder. Empty when the window is to open in it, or the import or export to run there.
std::optional<CommandLineReply> replyWithoutWindow(const CommandLine &line);

// The user's data folder, $XDG_DATA_HOME/plinaro (~/.local/share/plinaro).
QString userDataFolder();

// The arguments main() was given, without the program's name.
QByteArrayList argumentsOf(int argc, const char *const *argv);

// Writes the reply on standard output and standard error; returns its exit code.
int answer(const CommandLineReply &reply);

#include "CommandLine.h"

#include "app/texts/CommandLineTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One row an option: its names, the name of the value it takes (empty: none), its line in
// --help and what it sets.
struct Option
{
    const char *shortName; // "-h", or nullptr
    const char *longName; // "--help"
    const char *valueName; // "FILE", or nullptr when the option takes no value
    const QString &help;
    void (*apply)(CommandLine &line, const QByteArray &value);
};

using Action = CommandLine::Action;

// One import or export a line; --help and --version, asked for too, answer instead.
void takeExchange(CommandLine &line, Action action, const QByteArray &file)
{
    if (line.action == Action::ShowHelp || line.action == Action::ShowVersion)
        return;
    if (line.action == Action::Import || line.action == Action::Export
        || line.action == Action::Labels || line.action == Action::Check) {
        line.action = Action::Refuse;
        line.refusal = CommandLineTexts::kOneExchange;
    } else {
        line.action = action;
        line.exchangeFile = file;
    }
}

// The sheet now; the PDF's name is the next argument that is no option.
void takeLabels(CommandLine &line, const QByteArray &sheet)
{
    takeExchange(line, Action::Labels, QByteArray());
    if (line.action == Action::Labels)
        line.labelSheet = QString::fromLocal8Bit(sheet);
}

const Option kOptions[] = {
    {nullptr, "--user-data", nullptr, CommandLineTexts::kUserDataHelp,
     [](CommandLine &line, const QByteArray &) { line.inUserDataFolder = true; }},
    {nullptr, "--import", "FILE", CommandLineTexts::kImportHelp,
     [](CommandLine &line, const QByteArray &file) { takeExchange(line, Action::Import, file); }},
    {nullptr, "--export", "FILE", CommandLineTexts::kExportHelp,
     [](CommandLine &line, const QByteArray &file) { takeExchange(line, Action::Export, file); }},
    {nullptr, "--labels", "FOGLIO FILE.pdf", CommandLineTexts::kLabelsHelp, takeLabels},
    {nullptr, "--check", nullptr, CommandLineTexts::kCheckHelp,
     [](CommandLine &line, const QByteArray &) { takeExchange(line, Action::Check, {}); }},
    {"-h", "--help", nullptr, CommandLineTexts::kHelpHelp,
     [](CommandLine &line, const QByteArray &) {
         if (line.action != Action::ShowVersion)
             line.action = Action::ShowHelp;
     }},
    {nullptr, "--version", nullptr, CommandLineTexts::kVersionHelp,
     [](CommandLine &line, const QByteArray &) {
         if (line.action != Action::ShowHelp)
             line.action = Action::ShowVersion;
     }},
};

QString shown(const QByteArray &argument)
{
    return QString::fromLocal8Bit(argument);
}

const Option *optionNamed(const QByteArray &name)
{
    for (const Option &option : kOptions) {
        if ((option.shortName && name == option.shortName) || name == option.longName)
            return &option;
    }
    return nullptr;
}

CommandLine refused(const QString &why)
{
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.refusal = why;
    return line;
}

constexpr int kHelpColumn = 24;

QString helpText()
{
    QString options;
    for (const Option &option : kOptions) {
        QString names = option.shortName
            ? QStringLiteral("  %1, ").arg(QLatin1String(option.shortName))
            : QStringLiteral("      ");
        names += QLatin1String(option.longName);
        if (option.valueName)
            names += QLatin1Char(' ') + QLatin1String(option.valueName);
        // A long option's help starts on the next line, under the others' help.
        if (names.size() >= kHelpColumn)
            names += QLatin1Char('\n') + QString(kHelpColumn, QLatin1Char(' '));
        options += names.leftJustified(kHelpColumn) + option.help + QLatin1Char('\n');
    }
    return CommandLineTexts::kHelp.arg(options);
}

// The reason a folder cannot be the working folder, or nothing once it is.
std::optional<QString> enter(const QByteArray &folder)
{
    struct stat status
    {
    };
    if (::stat(folder.constData(), &status) != 0) {
        return errno == ENOENT ? CommandLineTexts::kNoSuchFolder.arg(shown(folder))
                               : CommandLineTexts::kFolderUnreachable.arg(shown(folder));
    }
    if (!S_ISDIR(status.st_mode))
        return CommandLineTexts::kNotAFolder.arg(shown(folder));
    if (::chdir(folder.constData()) != 0)
        return CommandLineTexts::kFolderUnreachable.arg(shown(folder));
    return std::nullopt;
}

CommandLineReply failure(int exitCode, const QString &text)
{
    return {exitCode, {}, CommandLineTexts::kProgram + text + QLatin1Char('\n')};
}

} // namespace

CommandLine parseCommandLine(const QByteArrayList &arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !argument.startsWith('-') || argument == "-") {
            if (line.action == Action::Labels && line.exchangeFile.isEmpty()) {
                line.exchangeFile = argument;
                continue;
            }
            if (!line.folder.isEmpty())
                return refused(CommandLineTexts::kExtraArgument.arg(shown(argument)));
            line.folder = argument;
            continue;
        }
        const qsizetype equals = argument.startsWith("--") ? argument.indexOf('=') : -1;
        const QByteArray name = equals < 0 ? argument : argument.left(equals);
        const Option *option = optionNamed(name);
        if (!option)
            return refused(CommandLineTexts::kUnknownOption.arg(shown(argument)));
        QByteArray value;
        if (option->valueName) {
            if (equals >= 0)
                value = argument.mid(equals + 1);
            else if (++i < arguments.size())
                value = arguments[i];
            // An empty name ("--export=") names no file: the system would be asked for "".
            if (value.isEmpty())
                return refused(CommandLineTexts::kMissingValue.arg(shown(name)));
        } else if (equals >= 0) {
            return refused(CommandLineTexts::kUnwantedValue.arg(shown(name)));
        }
        option->apply(line, value);
        if (line.action == Action::Refuse)
            return refused(line.refusal);
    }
    if (line.action == Action::Labels && line.exchangeFile.isEmpty())
        return refused(CommandLineTexts::kLabelsWithoutFile);
    if ((line.action == Action::Start || line.action == Action::Import
         || line.action == Action::Export || line.action == Action::Labels
         || line.action == Action::Check)
        && line.inUserDataFolder && !line.folder.isEmpty())
        return refused(CommandLineTexts::kFolderAndUserData);
    return line;
}

std::optional<CommandLineReply> replyWithoutWindow(const CommandLine &line)
{
    switch (line.action) {
    case CommandLine::Action::ShowHelp:
        return CommandLineReply {0, helpText(), {}};
    case CommandLine::Action::ShowVersion:
        return CommandLineReply {
            0, CommandLineTexts::kVersion.arg(QLatin1String(PLINARO_VERSION)), {}};
    case CommandLine::Action::Refuse:
        return failure(2, line.refusal + QLatin1Char('\n') + CommandLineTexts::kShortUsage);
    case CommandLine::Action::Start:
    case CommandLine::Action::Import:
    case CommandLine::Action::Export:
    case CommandLine::Action::Labels:
    case CommandLine::Action::Check:
        break;
    }
    // --check says 1 when an address breaks a rule: a folder it cannot use is trouble, 2.
    const int unusableStatus = line.action == CommandLine::Action::Check ? 2 : 1;
    QByteArray folder = line.folder;
    if (line.inUserDataFolder) {
        const QString dataFolder = userDataFolder();
        if (!QDir().mkpath(dataFolder))
            return failure(unusableStatus, CommandLineTexts::kCannotMakeDataFolder.arg(dataFolder));
        folder = QFile::encodeName(dataFolder);
    }
    if (folder.isEmpty())
        return std::nullopt;
    if (const std::optional<QString> reason = enter(folder))
        return failure(unusableStatus, *reason);
    return std::nullopt;
}

QString userDataFolder()
{
    // Named in lower case, as the program is: the application's own name is "Plinaro".
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/plinaro");
}

QByteArrayList argumentsOf(int argc, const char *const *argv)
{
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return arguments;
}

int answer(const CommandLineReply &reply)
{
    std::fputs(reply.standardOutput.toLocal8Bit().constData(), stdout);
    std::fputs(reply.standardError.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    return reply.exitCode;
}

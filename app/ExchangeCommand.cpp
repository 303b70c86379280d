#include "ExchangeCommand.h"

#include "app/texts/CommandLineTexts.h"
#include "app/texts/ErrorTexts.h"
#include "app/texts/ExchangeTexts.h"
#include "app/widgets/ProgramFolder.h"

#include "exchange/AddressExport.h"
#include "exchange/AddressImport.h"
#include "exchange/ExchangeError.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace {

CommandLineReply failure(const std::exception &error)
{
    return {1, {}, CommandLineTexts::kProgram + commandLineErrorText(error) + QLatin1Char('\n')};
}

CommandLineReply runImport(const QString &path)
{
    AddressArchive archive;
    ImportOutcome outcome;
    try {
        const ImportSource source = ImportSource::load(path);
        archive.open();
        outcome = importRows(archive, source, senderOfLastLiveRecord(archive));
    } catch (const ArchiveError &error) {
        return {1,
                {},
                CommandLineTexts::kProgram
                    + ExchangeTexts::nothingStored(commandLineErrorText(error))
                    + QLatin1Char('\n')};
    } catch (const ExchangeError &error) {
        return failure(error);
    } catch (const std::bad_alloc &) {
        // The rows of a file just under the limit, on a computer whose memory others took.
        return failure(
            ExchangeError::tooLarge(path, QFileInfo(path).size(), ImportSource::sizeLimit()));
    }
    CommandLineReply reply {0, ExchangeTexts::importSummary(outcome) + QLatin1Char('\n'), {}};
    for (const SkippedRow &row : outcome.skipped)
        reply.standardError += CommandLineTexts::kProgram + path + QStringLiteral(", ")
            + ExchangeTexts::skippedRow(row) + QLatin1Char('\n');
    for (const CompletedRow &row : outcome.completed)
        reply.standardOutput
            += path + QStringLiteral(", ") + ExchangeTexts::completedRow(row) + QLatin1Char('\n');
    return reply;
}

CommandLineReply runExport(const QString &path)
{
    try {
        AddressArchive archive;
        // A folder without an archive has no address to write, and an export makes no archive.
        // The archive is only read: a backup or a write-protected stick exports too.
        const bool stored = QFileInfo::exists(archive.path());
        if (stored)
            archive.openForReading();
        const SettingsLocation settings = ProgramFolder().settingsLocation();
        const QStringList settingsFiles = settings.keptFiles();
        const int written = stored ? AddressExport::writeAll(archive, path, settingsFiles)
                                   : AddressExport::writeSelected(archive, {}, path, settingsFiles);
        return {0, ExchangeTexts::exportSummary(written, path) + QLatin1Char('\n'), {}};
    } catch (const PlinaroError &error) {
        return failure(error);
    }
}

} // namespace

QByteArray absoluteFileName(const QByteArray &name)
{
    if (name.isEmpty() || name.startsWith('/'))
        return name;
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr)
        return name;
    return QByteArray(folder) + '/' + name;
}

CommandLineReply runExchange(CommandLine::Action action, const QByteArray &file)
{
    const QString path = QFile::decodeName(file);
    return action == CommandLine::Action::Import ? runImport(path) : runExport(path);
}

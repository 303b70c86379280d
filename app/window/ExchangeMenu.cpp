#include "ExchangeMenu.h"

#include "app/texts/ErrorTexts.h"
#include "app/texts/ExchangeTexts.h"

#include "common/Prompts.h"
#include "exchange/AddressExport.h"
#include "exchange/AddressImport.h"
#include "exchange/ExchangeError.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <malloc.h>

namespace {

constexpr int kSkippedRowsShown = 10; // a message box holds no more; the rest are counted

AddressFields senderOf(const AddressFields &boxes)
{
    AddressFields sender;
    for (Field field : kSenderFields)
        sender[field] = boxes[field];
    return sender;
}

QString importMessage(const ImportOutcome &outcome)
{
    QString text = ExchangeTexts::importSummary(outcome);
    const int skipped = int(outcome.skipped.size());
    for (int i = 0; i < std::min(skipped, kSkippedRowsShown); ++i)
        text += QLatin1Char('\n') + ExchangeTexts::skippedRow(outcome.skipped[std::size_t(i)]);
    if (skipped > kSkippedRowsShown)
        text += QLatin1Char('\n') + ExchangeTexts::kMoreSkipped.arg(skipped - kSkippedRowsShown);
    const int completed = int(outcome.completed.size());
    for (int i = 0; i < std::min(completed, kSkippedRowsShown); ++i)
        text += QLatin1Char('\n') + ExchangeTexts::completedRow(outcome.completed[std::size_t(i)]);
    if (completed > kSkippedRowsShown)
        text
            += QLatin1Char('\n') + ExchangeTexts::kMoreCompleted.arg(completed - kSkippedRowsShown);
    return text;
}

} // namespace

ExchangeMenu::ExchangeMenu(QMenu &menu, AddressArchive &archive, ExchangeDialogs &dialogs,
                           Window window, Prompts &prompts)
    : QObject(&menu), m_archive(archive), m_dialogs(dialogs), m_window(std::move(window)),
      m_prompts(prompts)
{
    QAction *import = menu.addAction(ExchangeTexts::kImportAction);
    import->setObjectName(QStringLiteral("ImportaAction"));
    QAction *exportAction = menu.addAction(ExchangeTexts::kExportAction);
    exportAction->setObjectName(QStringLiteral("EsportaAction"));
    QAction *printSelected = menu.addAction(ExchangeTexts::kPrintSelectedAction);
    printSelected->setObjectName(QStringLiteral("StampaSelezionateAction"));
    connect(printSelected, &QAction::triggered, this,
            [this] { m_window.guarded(m_window.printSelected); });
    connect(import, &QAction::triggered, this,
            [this] { m_window.guarded([this] { importAddresses(); }); });
    connect(exportAction, &QAction::triggered, this,
            [this] { m_window.guarded([this] { exportAddresses(); }); });
}

void ExchangeMenu::importAddresses()
{
    const QString path = m_dialogs.importFileName(m_window.widget);
    if (path.isEmpty())
        return;
    ImportSource source = ImportSource::load(path);
    const AddressFields sender = senderOf(m_window.boxes());
    if (!m_dialogs.reviewImport(m_window.widget, source, sender))
        return;
    ImportOutcome outcome;
    try {
        outcome = importRows(m_archive, source, sender);
    } catch (const ArchiveError &error) {
        m_prompts.error(ExchangeTexts::nothingStored(errorText(error)));
        return;
    } catch (const std::bad_alloc &) {
        m_prompts.error(errorText(
            ExchangeError::tooLarge(path, QFileInfo(path).size(), ImportSource::sizeLimit())));
        return;
    }
    // The rows of a large file are gone: their memory goes back to the system, not to the heap
    // of a program that may stay open all day.
    source = {};
    ::malloc_trim(0);
    if (outcome.stored > 0)
        m_window.listChanged();
    m_prompts.message(importMessage(outcome));
}

void ExchangeMenu::exportAddresses()
{
    const QString path = m_dialogs.exportFileName(m_window.widget);
    if (path.isEmpty())
        return;
    // Several lines selected: those alone, else the whole archive.
    const std::vector<qint64> selected = m_window.selectedRecords();
    const QStringList settingsFiles = m_window.settingsFiles();
    const int written = selected.size() > 1
        ? AddressExport::writeSelected(m_archive, selected, path, settingsFiles)
        : AddressExport::writeAll(m_archive, path, settingsFiles);
    m_prompts.message(ExchangeTexts::exportSummary(written, path));
}

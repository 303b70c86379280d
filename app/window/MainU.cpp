#include "MainU.h"

#include "ArchiveListModel.h"
#include "ArchiveListView.h"
#include "KeyboardShortcuts.h"
#include "PrintCommand.h"
#include "SearchCommand.h"
#include "SenderCommand.h"
#include "app/texts/ErrorTexts.h"
#include "app/texts/ExchangeTexts.h"
#include "app/texts/MainTexts.h"
#include "app/widgets/ActivationWatch.h"
#include "app/widgets/DigitsOnlyFilter.h"
#include "app/widgets/DoubleClickGuard.h"
#include "app/widgets/EncodableTextGuard.h"
#include "app/widgets/ProvinceFill.h"

#include "common/Errors.h"
#include "common/Prompts.h"
#include "envelope/EnvelopePrintCommand.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// An offset box shows its text from the start, as the desktop's boxes show a text put into them:
// Qt leaves the cursor at the end, and the narrow box then showed "value" for "default value".
// (The address boxes keep the cursor at the end: typing there goes on after the text.)
void setTextFromStart(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

} // namespace

TMainFM::TMainFM(Prompts &prompts, const FileChoosers &choosers, TQRFM &report,
                 const QString &settingsFolder, QWidget *parent)
    : TMainFM(prompts, choosers, report, SettingsLocation(settingsFolder), parent)
{
}

TMainFM::TMainFM(Prompts &prompts, const FileChoosers &choosers, TQRFM &report,
                 const SettingsLocation &settings, QWidget *parent)
    : QWidget(parent), m_prompts(prompts), m_alignmentStore(settings), m_report(report),
      m_pdfChooser(choosers.pdf), m_exchangeDialogs(choosers.exchange)
{
    buildControls();
    m_print = std::make_unique<PrintCommand>(m_prompts, m_commands, m_printerChoice,
                                             m_printQuestions, m_report, *m_stampaBtn);
    connectHandlers();
    buildExchangeMenu();
    buildLabelsAction();
    buildSenderCommand();
    m_calibration = new CalibrationCommand(
        {this, [this](const std::function<void()> &handler) { runGuarded(handler); },
         [this](const std::exception &error) { ApplicationErrorHandler(error); },
         [this](const AlignmentSettings &offsets) { setAlignment(offsets); },
         [this]() -> PdfFileChooser & { return m_pdfChooser; },
         [this](const QString &printer, const EnvelopeFormat &format) {
             return m_printQuestions.allowPaper(printer, format);
         }},
        m_printerChoice, m_alignmentStore);
    m_calibration->setParent(this);
    connectSearchAndSelection();
    connectKeys();
    runGuarded([this] { FormCreate(); });
}

// A window destroyed while shown hides first, while its parts still live: the focus leaving a box
// runs their handlers (a town left fills its province, a changed box is noted), which must never
// reach a window already half destroyed.
TMainFM::~TMainFM()
{
    hide();
}

void TMainFM::runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        ApplicationErrorHandler(error);
    }
}

void TMainFM::ApplicationErrorHandler(const std::exception &error)
{
    m_prompts.error(errorText(error));
}

void TMainFM::connectHandlers()
{
    const auto guarded = [this](void (TMainFM::*handler)()) {
        return [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); };
    };
    connect(m_salvaBtn, &QPushButton::clicked, this, guarded(&TMainFM::SalvaBtnClick));
    connect(m_mostraBtn, &QPushButton::clicked, this, guarded(&TMainFM::MostraBtnClick));
    connect(m_modificaBtn, &QPushButton::clicked, this, guarded(&TMainFM::ModificaBtnClick));
    connect(m_cancellaBtn, &QPushButton::clicked, this, guarded(&TMainFM::CancellabtnClick));
    connect(m_resetBtn, &QPushButton::clicked, this, guarded(&TMainFM::ResetBtnClick));
    connect(m_salvaallBtn, &QPushButton::clicked, this, guarded(&TMainFM::SalvaallbtnClick));
    connect(m_stampaBtn, &QPushButton::clicked, this, guarded(&TMainFM::StampaBtnClick));
    connect(m_infoBtn, &QPushButton::clicked, this, guarded(&TMainFM::INFOBTNClick));
    connect(m_chiudiBtn, &QPushButton::clicked, this, guarded(&TMainFM::ChiudiBtnClick));
    // A double click on a command that writes or prints does it once.
    for (QPushButton *command : {m_salvaBtn, m_modificaBtn, m_cancellaBtn, m_stampaBtn})
        new DoubleClickGuard(command);
    // A line picked by mouse or keyboard; a refill, which selects nothing, picks nothing.
    const auto pick = guarded(&TMainFM::ListBox1Click);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, pick](const QItemSelection &selected, const QItemSelection &deselected) {
                m_pressPicked = true;
                // Only a line selected alone is picked into the boxes; Ctrl, Shift and Ctrl+A
                // gather lines for STAMPA and the export.
                const bool alone = m_list->selectionModel()->selectedRows().size() == 1;
                if (alone && (!selected.isEmpty() || !deselected.isEmpty()))
                    pick();
            });
    // Nothing typed is lost without a question: a pick would replace the boxes.
    m_list->setMayPick([this] { return m_unsaved.mayDrop(boxes()); });
    // A click on the line already selected picks it again, bringing back its stored texts.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &ArchiveListView::clicked, this, [this, pick] {
        if (!m_pressPicked)
            pick();
    });

    for (QLineEdit *edit : m_boxes) {
        new EncodableTextGuard(edit, [this](const QString &character) {
            ApplicationErrorHandler(EncodingError(character));
        });
    }
    // Installed after the guards, the digits-only rule sees a key first: Ctrl+V in a postal code
    // is refused, not pasted.
    box(Field::CAP)
        ->installEventFilter(new DigitsOnlyFilter(
            [this](QKeyEvent *key) { return CAPKeyPress(key); }, box(Field::CAP)));
    box(Field::CAPDEST)
        ->installEventFilter(new DigitsOnlyFilter(
            [this](QKeyEvent *key) { return CAPDESTKEYPRESS(key); }, box(Field::CAPDEST)));
    new ProvinceFill(box(Field::CITTADEST), box(Field::PROV));
}

void TMainFM::connectKeys()
{
    using Keys = QKeySequence;
    const QString ctrl = QStringLiteral("Ctrl+");
    const auto press = [&](QKeyCombination keys, QPushButton *button, QWidget *onlyIn = nullptr) {
        const QString name = keys.key() == Qt::Key_Delete ? MainTexts::kKeyDelete
            : keys.key() == Qt::Key_F1                    ? QStringLiteral("F1")
                                                          : ctrl + QChar(char(keys.key()));
        return KeyboardShortcuts::Binding {Keys(keys), name, button, {}, onlyIn};
    };
    const QString searchHint = m_cercaEdit->toolTip();
    m_cercaEdit->setToolTip(MainTexts::kHintWithKey.arg(searchHint, ctrl + QLatin1Char('F')));
    new KeyboardShortcuts(this,
                          {press(Qt::CTRL | Qt::Key_S, m_salvaBtn),
                           press(Qt::CTRL | Qt::Key_P, m_stampaBtn),
                           press(Qt::CTRL | Qt::Key_L, m_mostraBtn),
                           press(Qt::CTRL | Qt::Key_E, m_modificaBtn),
                           press(Qt::Key_Delete, m_cancellaBtn, m_list),
                           press(Qt::Key_F1, m_infoBtn),
                           press(Qt::CTRL | Qt::Key_Q, m_chiudiBtn),
                           {Keys(Qt::CTRL | Qt::Key_F), ctrl + QLatin1Char('F'), nullptr,
                            [this] {
                                m_cercaEdit->setFocus(Qt::ShortcutFocusReason);
                                m_cercaEdit->selectAll();
                            }},
                           {Keys(Qt::Key_Escape), MainTexts::kKeyEscape, nullptr,
                            [this] { m_cercaEdit->clear(); }, m_cercaEdit}});
}

void TMainFM::closeEvent(QCloseEvent *event)
{
    if (!m_unsaved.mayDrop(boxes())) {
        event->ignore();
        return;
    }
    runGuarded([this] { FormClose(); });
    event->accept();
}

bool TMainFM::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress)
        m_pressPicked = false;
    return QWidget::eventFilter(watched, event);
}

void TMainFM::FormCreate()
{
    openArchive();
    clearBoxes(); // the default sender, if one is set, is there from the start
    m_modificaBtn->hide();
    m_cancellaBtn->hide();
    m_activationWatch = new ActivationWatch(*this, this);
    connect(m_activationWatch, &ActivationWatch::activated, this, &TMainFM::runActivation);
}

// An archive that cannot be opened or created is reported once, naming the file and the cause,
// in a box captioned with the program's title; the window keeps working, printing included, and
// each archive command says why it cannot run.
void TMainFM::openArchive()
{
    try {
        m_archive.open();
    } catch (const ArchiveError &error) {
        m_prompts.startUpError(errorText(error));
    }
}

void TMainFM::runActivation()
{
    runGuarded([this] { FormActivate(); });
}

void TMainFM::FormActivate()
{
    box(Field::INTEST1)->setFocus();
    // Without an archive the start-up message has said so already: no refill to fail again.
    if (m_archive.isOpen())
        refillList();
    loadAlignment();
}

// The list is filled again as Cerca says: a search under way shows its lines again, not the whole
// archive under a box that still holds the searched text.
void TMainFM::refillList()
{
    if (m_cercaEdit->text().isEmpty()) {
        MostraBtnClick();
        return;
    }
    m_listModel->clear();
    m_search->archiveRewritten();
}

void TMainFM::FormClose()
{
    m_archive.close();
}

AddressFields TMainFM::boxes() const
{
    AddressFields fields;
    for (const Field field : kAddressFields)
        fields[field] = box(field)->text();
    return fields;
}

void TMainFM::setBoxes(const AddressFields &fields)
{
    for (const Field field : kAddressFields)
        box(field)->setText(fields[field]);
}

void TMainFM::clearBoxes()
{
    for (const Field field : kAddressFields)
        box(field)->clear();
    // The default sender stands in the cleared boxes: the office's own address is not typed again
    // for every envelope. The boxes so filled are the cleared state, which asks nothing.
    if (m_sender) {
        for (const Field field : kSenderFields)
            box(field)->setText(m_sender->sender()[field]);
    }
    m_unsaved.settle(boxes());
    // Empty boxes wait for the next pair: what is typed next goes into INTEST1, not to the button
    // just pressed, where the letters were lost and a blank pressed it again.
    box(Field::INTEST1)->setFocus();
}

QString TMainFM::selectedLine() const
{
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        throw ListIndexError(-1);
    return m_listModel->line(selected.first().row());
}

void TMainFM::SalvaBtnClick()
{
    m_commands.save(boxes());
    clearBoxes();
    // The empty boxes belong to no line: a MODIFICA now would blank the line picked before.
    m_list->selectionModel()->clear();
}

void TMainFM::MostraBtnClick()
{
    m_listModel->clear();
    RecordIndices live;
    try {
        m_commands.collectLiveRecords(live);
    } catch (...) {
        m_listModel->setRows(std::move(live)); // the lines found before the failure stay
        throw;
    }
    m_listModel->setRows(std::move(live));
}

void TMainFM::ListBox1Click()
{
    m_modificaBtn->show();
    m_cancellaBtn->show();
    const QString identifier = ArchiveCommands::pickedIdentifier(selectedLine());
    if (const auto found = m_commands.findByIdentifier(identifier)) {
        setBoxes(*found);
        m_unsaved.settle(boxes());
    }
}

bool TMainFM::oneLineSelected()
{
    // The boxes hold one address: with several lines selected no line says which record it is.
    const qsizetype selected = m_list->selectionModel()->selectedRows().size();
    if (selected > 1)
        m_prompts.error(ExchangeTexts::kOneLineToChange.arg(selected));
    return selected <= 1;
}

void TMainFM::ModificaBtnClick()
{
    if (!oneLineSelected())
        return;
    const QString identifier = ArchiveCommands::pickedIdentifier(selectedLine());
    m_commands.modify(identifier, boxes());
    clearBoxes();
    m_listModel->clear();
    m_search->archiveRewritten(); // a search under way shows its lines again
}

void TMainFM::CancellabtnClick()
{
    if (!oneLineSelected() || !m_prompts.confirm(MainTexts::kConfirmDelete))
        return;
    const QString identifier = ArchiveCommands::pickedIdentifier(selectedLine());
    m_commands.markDeleted(identifier);
    clearBoxes();
    m_listModel->clear();
    m_search->archiveRewritten();
}

bool TMainFM::rejectNonDigit(QKeyEvent *key)
{
    if (DigitsOnlyFilter::accepts(*key))
        return true;
    m_prompts.message(MainTexts::kDigitsOnly);
    return false;
}

bool TMainFM::CAPKeyPress(QKeyEvent *key)
{
    return rejectNonDigit(key);
}

bool TMainFM::CAPDESTKEYPRESS(QKeyEvent *key)
{
    return rejectNonDigit(key);
}

AlignmentSettings TMainFM::alignment() const
{
    AlignmentSettings settings;
    for (size_t i = 0; i < m_alignmentBoxes.size(); ++i)
        settings.values[i] = m_alignmentBoxes[i]->text();
    return settings;
}

void TMainFM::setAlignment(const AlignmentSettings &settings)
{
    for (size_t i = 0; i < m_alignmentBoxes.size(); ++i)
        setTextFromStart(m_alignmentBoxes[i], settings.values[i]);
}

void TMainFM::loadAlignment()
{
    setAlignment(m_alignmentStore.load());
}

void TMainFM::ResetBtnClick()
{
    setAlignment(AlignmentSettings::resetValues());
}

void TMainFM::SalvaallbtnClick()
{
    m_alignmentStore.save(alignment());
    update();
}

void TMainFM::StampaBtnClick()
{
    const std::vector<qint64> selected = selectedRecords();
    loadAlignment();
    if (selected.size() <= 1 && refusedForItsNameLines())
        return;
    const bool sent = selected.size() > 1 ? m_print->printRecords(selected, alignment(), m_format)
                                          : m_print->printPair(boxes(), alignment(), m_format);
    if (!sent)
        return;
    // The progress window had the focus: taking it back runs the activation (refill, offsets).
    // A page that went before the window was activated ends the same way.
    activateWindow();
    if (m_activationWatch)
        m_activationWatch->programWindowClosed();
}

// The single print's and Salva PDF's refusal of a pair without both name lines, told once.
bool TMainFM::refusedForItsNameLines()
{
    if (NameLinesFilled(boxes()))
        return false;
    m_prompts.error(MainTexts::kNothingToPrint);
    box(Field::INTEST1)->setFocus();
    return true;
}

void TMainFM::INFOBTNClick()
{
    m_guide.open(this, [this](const QString &trouble) { m_prompts.message(trouble); });
}

void TMainFM::ChiudiBtnClick()
{
    if (!m_unsaved.mayDrop(boxes()))
        return;
    // Qt closes the window on its way out: the user has answered already.
    m_unsaved.settle(boxes());
    QCoreApplication::quit();
}

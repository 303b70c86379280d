#pragma once

#include "CalibrationCommand.h"
#include "PreviewCommand.h"
#include "PrinterChoice.h"
#include "UnsavedChanges.h"

#include "app/dialogs/FileChoosers.h"
#include "app/dialogs/PrintQuestions.h"
#include "app/widgets/UserGuide.h"

#include "alignment/AlignmentStore.h"
#include "archive/AddressArchive.h"
#include "archive/ArchiveCommands.h"
#include "common/EnvelopeFormat.h"
#include "envelope/CalibrationSheet.h"
#include "envelope/EnvelopeLayout.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ActivationWatch;
class ArchiveListModel;
class PreviewWindow;
class PrintCommand;
class SearchCommand;
class SenderCommand;
struct PreviewPage;
class Prompts;
class TQRFM;
class QColor;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class ArchiveListView;
class QPushButton;

// The program's one working window: the address pair, the archive and print commands, the
// archive list and the print alignment. Its handlers call the archive commands and the alignment
// store and hold no rules of their own; every error they raise reaches ApplicationErrorHandler.
class TMainFM : public QWidget
{
    Q_OBJECT

public:
    // The archive is indir.salvi in the working folder; Allinea.ini lives in settingsFolder. The
    // report form, which STAMPA fills and prints, must outlive the window.
    // The window asks the user through prompts and its file dialogs through choosers.
    TMainFM(Prompts &prompts, const FileChoosers &choosers, TQRFM &report,
            const QString &settingsFolder, QWidget *parent = nullptr);
    // Allinea.ini is read and saved where the location says.
    TMainFM(Prompts &prompts, const FileChoosers &choosers, TQRFM &report,
            const SettingsLocation &settings, QWidget *parent = nullptr);
    ~TMainFM() override;

    // Runs one handler and hands whatever it raises to ApplicationErrorHandler, so that no
    // error leaves an event handler and the window keeps working.
    void runGuarded(const std::function<void()> &handler);
    void ApplicationErrorHandler(const std::exception &error);

    void FormCreate();
    void FormActivate();
    void FormClose();

    void SalvaBtnClick();
    void MostraBtnClick();
    void ListBox1Click();
    void ModificaBtnClick();
    void CancellabtnClick();
    void ResetBtnClick();
    void SalvaallbtnClick();
    void StampaBtnClick();
    void INFOBTNClick();
    void ChiudiBtnClick();
    // The strip below the list.
    void BustaBtnClick();
    void AnteprimaBtnClick();
    void SalvaPdfClick();
    void ProvaBtnClick();
    // The digits-only rule of CAP and CAPDEST: true when the key may reach the box.
    bool CAPKeyPress(QKeyEvent *key);
    bool CAPDESTKEYPRESS(QKeyEvent *key);

    // The guide HELP opens (by default the working folder's alone, through the desktop).
    void setUserGuide(UserGuide guide) { m_guide = std::move(guide); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The records of the selected lines, in the list's order.
    std::vector<qint64> selectedRecords() const;
    // The page as it would print, as a PDF document.
    QByteArray envelopePdf() const;
    // The page as it would print, as the preview shows it.
    PreviewPage previewPage() const;
    // Edit1..Edit4 from Allinea.ini, and back.
    void loadAlignment();
    AlignmentSettings alignment() const;
    void setAlignment(const AlignmentSettings &settings);

    AddressFields boxes() const;
    void setBoxes(const AddressFields &fields);
    QLineEdit *box(Field field) const { return m_boxes[size_t(AddressFields::indexOf(field))]; }
    // The envelope's format the prints, the preview and the calibration sheet take, and saved.
    void setEnvelopeFormat(const EnvelopeFormat &format);
    // The labels that print a line of the addressee the post's check finds at fault.
    std::vector<Label> linesBreakingRules(const EnvelopeLayout &page,
                                          const AlignmentSettings &offsets) const;
    void refillList();
    void buildControls();
    void buildAddressee();
    void buildSender();
    void buildButtons();
    void buildList();
    void buildAlignment();
    void buildTabOrder();
    void buildStrip();
    void connectStrip();
    void buildExchangeMenu();
    void buildLabelsAction();
    void buildSenderCommand();
    // The lines the labels are for: the selected ones when several are, else every listed one.
    std::vector<AddressFields> labelAddresses();
    void refreshPreview();
    void connectHandlers();
    void connectSearchAndSelection();
    // Ctrl+S SALVA, Ctrl+P STAMPA and the other keys of the window's commands.
    void connectKeys();
    QGroupBox *addGroup(const char *name, const QString &title, const QRect &geometry,
                        const QColor &titleColour);
    QLineEdit *addBox(QWidget *parent, Field field, const QRect &geometry,
                      const QString &spokenName);
    QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QPoint &at);
    QPushButton *addButton(const char *name, const QString &text, const QRect &geometry,
                           const QString &hint);
    QPushButton *addStripButton(const char *name, const QString &text, int left, int width,
                                const QString &hint);
    QLineEdit *addAlignmentBox(Offset offset, const QString &text, int top,
                               const QString &spokenName);

    QString selectedLine() const;
    void clearBoxes();
    bool rejectNonDigit(QKeyEvent *key);
    // False, having said so, when more than one line is selected.
    bool oneLineSelected();
    bool refusedForItsNameLines();
    // Makes the printer the chosen one and loads its profile: the offsets into the boxes and the
    // envelope. Nothing when it is chosen already.
    void choosePrinter(const QString &printer);
    void openArchive();
    void runActivation();

    Prompts &m_prompts;
    UnsavedChanges m_unsaved {m_prompts}; // the boxes as last picked, cleared or saved
    AlignmentStore m_alignmentStore;
    PrinterChoice m_printerChoice {m_alignmentStore, m_prompts};
    CalibrationCommand *m_calibration = nullptr;
    EnvelopeFormat m_format = m_alignmentStore.loadFormat();
    AddressArchive m_archive;
    ArchiveCommands m_commands {m_archive};

    std::array<QLineEdit *, 11> m_boxes {};
    std::array<QLineEdit *, 4> m_alignmentBoxes {};
    QPushButton *m_stampaBtn = nullptr;
    QPushButton *m_infoBtn = nullptr;
    QPushButton *m_mostraBtn = nullptr;
    QPushButton *m_salvaBtn = nullptr;
    QPushButton *m_modificaBtn = nullptr;
    QPushButton *m_cancellaBtn = nullptr;
    QPushButton *m_chiudiBtn = nullptr;
    QPushButton *m_resetBtn = nullptr;
    QPushButton *m_salvaallBtn = nullptr;
    QLineEdit *m_cercaEdit = nullptr;
    SearchCommand *m_search = nullptr; // the search box's passes
    SenderCommand *m_sender = nullptr; // the default sender a clearing fills in
    QPushButton *m_anteprimaBtn = nullptr;
    QPushButton *m_bustaBtn = nullptr;
    QPushButton *m_provaBtn = nullptr;
    QPushButton *m_altroBtn = nullptr;
    QMenu *m_altroMenu = nullptr;
    PreviewCommand::Actions previewActions();
    PreviewCommand m_preview {this, previewActions()};
    PrintQuestions m_printQuestions {m_prompts};
    std::unique_ptr<PrintCommand> m_print; // STAMPA's checks and job
    // The chosen printer's printable area, asked when the preview opens or the envelope or the
    // printer changes.
    std::optional<QRectF> m_printableArea;
    ArchiveListView *m_list = nullptr;
    ArchiveListModel *m_listModel = nullptr;
    // Whether the mouse press now under way changed the selection (and so picked already).
    bool m_pressPicked = false;
    TQRFM &m_report;
    PdfFileChooser &m_pdfChooser;
    ExchangeDialogs &m_exchangeDialogs;
    UserGuide m_guide;
    ActivationWatch *m_activationWatch = nullptr;
};

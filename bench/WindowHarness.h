#pragma once

#include "app/dialogs/FileChoosers.h"
#include "common/Prompts.h"
#include "envelope/QREPU/QREPU.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

class TMainFM;

// The real main window, offscreen, working in a given folder, shown and past its first
// activation (which fills the list). A benchmark that meets an error box has measured nothing,
// so any error the window reports ends the program. The benchmarks reach its controls as a user
// does, by their object names (tests/WindowControls.h, click, trigger).
class WindowHarness
{
public:
    // Answers every question yes; an error box ends the program.
    class StopOnError : public Prompts
    {
    public:
        void error(const QString &text) override;
        void startUpError(const QString &text) override { error(text); }
        bool confirm(const QString &) override { return true; }
        void message(const QString &) override { }
    };

    explicit WindowHarness(const std::string &folder);
    ~WindowHarness();
    WindowHarness(const WindowHarness &) = delete;
    WindowHarness &operator=(const WindowHarness &) = delete;

    // Answers Salva PDF's file dialog at once with pdfPath (busta.pdf in the working folder), so
    // that no desktop file dialog can stop a run.
    class PdfInFolder : public PdfFileChooser
    {
    public:
        QString pdfFileName(QWidget *, const QString &, const QString &) override
        {
            return pdfPath;
        }
        QString pdfPath;
    };

    TMainFM &window() { return *m_window; }

    // The button of that object name pressed with the mouse, as the user presses it.
    void click(const char *buttonName);
    // The menu item of that object name chosen (ALTRO's items).
    void trigger(const char *actionName);

    // Writes the bytes of one live record holding typicalPair() to path, and returns them.
    static QByteArray writeRecordFile(const std::string &path);

private:
    StopOnError m_prompts;
    QTemporaryDir m_settingsFolder;
    TQRFM m_report;
    PdfInFolder m_pdfChooser;
    WindowExchangeDialogs m_exchangeDialogs;
    std::unique_ptr<TMainFM> m_window;
};

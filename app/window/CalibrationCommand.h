#pragma once

#include "common/AlignmentSettings.h"
#include "common/EnvelopeFormat.h"

#include <QObject>

#include <exception>
#include <functional>

class AlignmentStore;
class PdfFileChooser;
class PrinterChoice;
class QWidget;

// PROVA: the calibration sheet printed through the chosen printer at the offsets in the boxes,
// then the question of where its crosses landed (or where its folds crossed the scales), whose
// answer sets the offsets in the boxes and in the chosen printer's profile at once.
class CalibrationCommand : public QObject
{
public:
    // What PROVA needs of the window, and nothing else of it.
    struct Window
    {
        QWidget *parent = nullptr; // of the dialog
        std::function<void(const std::function<void()> &)> runGuarded;
        std::function<void(const std::exception &)> reportError;
        std::function<void(const AlignmentSettings &)> showOffsets; // into the four boxes
        std::function<PdfFileChooser &()> pdfChooser;
        // Whether the sheet may go to the printer on the format's paper (asked when it lacks it).
        std::function<bool(const QString &printer, const EnvelopeFormat &format)> allowPaper;
    };

    CalibrationCommand(Window window, const PrinterChoice &printers, AlignmentStore &store);

    // Prints the sheet for these offsets on the format and opens the question; nothing when the
    // user would rather not print on a paper the printer lacks. Throws
    // ConversionError, before anything is printed, for offsets that are no numbers; a print that
    // fails is reported and the question still comes (the sheet can be saved as a PDF).
    void run(const AlignmentSettings &offsets, const EnvelopeFormat &format);

private:
    Window m_window;
    const PrinterChoice &m_printers;
    AlignmentStore &m_store;
};

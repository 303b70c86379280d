#pragma once

#include "common/EnvelopeFormat.h"
#include "envelope/CupsQueue.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class TurnPicture;

// BUSTA: the printer, the envelope's format (the A4 sheet, a standard envelope or a size of its
// own) and who turns the page onto it, with a sentence and a picture of where the sender lands.
// The list of printers has the focus: "Stampante predefinita del sistema" first, then the print
// service's printers by name; moving in it shows the format of the printer's own profile.
class BustaDialog : public QDialog
{
    Q_OBJECT

public:
    // The format a printer prints with once chosen (its profile's).
    using FormatOf = std::function<EnvelopeFormat(const QString &printer)>;
    // What a printer has (its papers, its driver's turn, its trays); nothing when it cannot be
    // asked, and the dialog then marks nothing and offers Automatico alone.
    using CapabilitiesOf
        = std::function<std::optional<PrinterCapabilities>(const QString &printer)>;

    // printers: as the print service lists them; chosen: the printer in use, empty for the
    // system's default. A chosen printer the service no longer has stays in the list, marked.
    BustaDialog(const CupsQueue::Printers &printers, const QString &chosen, FormatOf formatOf,
                CapabilitiesOf capabilitiesOf, QWidget *parent = nullptr);

    // What the dialog shows chosen now: the printer (empty for the system's default) and its
    // envelope.
    QString printer() const;
    EnvelopeFormat format() const;

signals:
    void printerChanged(const QString &printer);

private:
    QWidget *buildPrinters(const CupsQueue::Printers &printers, const QString &chosen);
    QWidget *buildFormats(const EnvelopeFormat &format);
    void showFormat(const EnvelopeFormat &format);
    QWidget *buildTurns(PageTurn turn);
    void showChoice();
    void showPrinter(const QString &tray);
    void showPapers();

    FormatOf m_formatOf;
    CapabilitiesOf m_capabilitiesOf;
    std::optional<PrinterCapabilities> m_has; // of the printer under the cursor
    QListWidget *m_printers = nullptr;
    QButtonGroup *m_papers = nullptr;
    QButtonGroup *m_turns = nullptr;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
    QCheckBox *m_capitals = nullptr;
    QComboBox *m_trays = nullptr;
    QLabel *m_sentence = nullptr;
    TurnPicture *m_picture = nullptr;
};

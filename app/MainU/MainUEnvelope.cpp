// The commands of the strip that deal with the envelope's page: its format, the preview, the
// calibration sheet and the page as a PDF file.
#include "MainU.h"

#include "BustaDialog.h"

void TMainFM::setEnvelopeFormat(const EnvelopeFormat &format)
{
    m_format = format;
    m_alignmentStore.saveFormat(format);
}

// The dialog is not modal to the program's loop: the window goes on painting, and the choice is
// taken when the dialog is closed with OK.
void TMainFM::BustaBtnClick()
{
    auto *dialog = new BustaDialog(m_format, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const EnvelopeFormat chosen = dialog->format();
        runGuarded([this, chosen] { setEnvelopeFormat(chosen); });
    });
    dialog->open();
}

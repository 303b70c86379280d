#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// Where "Salva PDF..." writes, behind an interface so that tests answer at once.
class PdfFileChooser
{
public:
    virtual ~PdfFileChooser() = default;
    // The file to write, asked under the caption with the suggested name offered first; empty
    // when the user cancels.
    virtual QString pdfFileName(QWidget *parent, const QString &caption, const QString &suggested)
        = 0;
};

// The desktop's file dialog.
class DesktopPdfFileChooser : public PdfFileChooser
{
public:
    QString pdfFileName(QWidget *parent, const QString &caption, const QString &suggested) override;
};

namespace PdfSaving {

// The name offered for the envelope's PDF: the first name line, without the characters a file
// name cannot hold, and ".pdf".
QString suggestedName(const QString &firstNameLine);

// Writes the document through a temporary file beside the target that then takes its name: a
// failure leaves no half file and the old file, if any, as it was. Throws PrintError
// (FileNotOpened, FileNotWritten).
void writeFile(const QString &path, const QByteArray &pdf);

} // namespace PdfSaving

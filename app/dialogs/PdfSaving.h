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

} // namespace PdfSaving

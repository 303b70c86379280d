#include "PdfSaving.h"

#include "app/texts/PreviewTexts.h"

#include <QDir>
#include <QFileDialog>

QString DesktopPdfFileChooser::pdfFileName(QWidget *parent, const QString &caption,
                                           const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, caption, QDir::current().filePath(suggested),
                                        PreviewTexts::kPdfFilter);
}

namespace PdfSaving {

QString suggestedName(const QString &firstNameLine)
{
    QString name = firstNameLine.simplified();
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1); // no hidden file
    // "S.r.l." ends in a dot already: one dot before the extension, not "S.r.l..pdf".
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name.isEmpty())
        name = PreviewTexts::kPdfDefaultName;
    return name + QStringLiteral(".pdf");
}

} // namespace PdfSaving

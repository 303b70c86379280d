#pragma once

#include "app/dialogs/PdfSaving.h"

#include <QStringList>

// Answers the file dialog of "Salva PDF..." at once with the file given, and remembers the
// caption it showed and the name it offered.
class FakePdfChooser : public PdfFileChooser
{
public:
    QString pdfFileName(QWidget *, const QString &caption, const QString &suggested) override
    {
        captions << caption;
        offered << suggested;
        return answer;
    }
    QString answer;
    QStringList offered;
    QStringList captions;
};

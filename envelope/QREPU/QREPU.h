#pragma once

#include "envelope/EnvelopeLayout.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/PrintProgress.h"

#include "common/EnvelopeFormat.h"
#include "common/EnvelopeLabels.h"

#include <QString>

// The envelope report form, never shown: the report QREP, one A4 landscape page whose band
// carries the eleven labels of the addressee and sender blocks (kLabelRows). It keeps the texts
// and positions of the last print until the next one sets them again.
class TQRFM
{
public:
    TQRFM();

    void setCaption(Label label, const QString &text);
    void setLeft(Label label, qreal left); // layout units from the band's left edge
    void setTop(Label label, qreal top); // layout units from the band's top edge
    const EnvelopeLabel &label(Label label) const;

    const EnvelopeLayout &QREP() const { return m_report; }
    // The paper and turn the page prints on; the A4 sheet turned by the printer until set.
    void setFormat(const EnvelopeFormat &format) { m_format = format; }
    // The printer the page goes to; empty, the system's default, until set.
    void setPrinter(const QString &printer) { m_printer = printer; }

    // One page to the printer, no dialog, no preview; see EnvelopePrinter.
    PrintOutcome print(PrintProgress *progress = nullptr) const;

private:
    EnvelopeLabel &labelAt(Label label);

    EnvelopeLayout m_report;
    EnvelopeFormat m_format;
    QString m_printer;
};

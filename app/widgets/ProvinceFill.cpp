#include "ProvinceFill.h"

#include "postal/PostalNames.h"

#include <QLineEdit>

ProvinceFill::ProvinceFill(QLineEdit *town, QLineEdit *province)
    : QObject(town), m_town(town), m_province(province)
{
    connect(town, &QLineEdit::editingFinished, this, &ProvinceFill::townLeft);
}

void ProvinceFill::townLeft()
{
    // The names are read on the first town typed, not when the window opens.
    const QString province
        = PostalNames::installed().provinceFor(m_province->text(), m_town->text());
    if (province != m_province->text())
        m_province->setText(province);
}

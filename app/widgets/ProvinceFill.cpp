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
    if (!m_province->text().trimmed().isEmpty())
        return;
    // The names are read on the first town typed, not when the window opens.
    const QString sigla = PostalNames::installed().provinceOfTown(m_town->text());
    if (!sigla.isEmpty())
        m_province->setText(sigla);
}

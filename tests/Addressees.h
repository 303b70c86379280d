#pragma once

// Address pairs as the tests write them: the addressee's texts in the order of the window's boxes,
// and the sender the envelope tests print with.

#include "common/AddressFields.h"

#include <QString>
#include <QStringList>

// The addressee's boxes in order: name, second line, street, CAP, town, province. Fewer texts
// leave the boxes after them empty; the sender's boxes stay empty.
inline AddressFields addressee(const QStringList &texts)
{
    AddressFields fields;
    const Field order[] = {Field::INTEST1, Field::INTEST2,   Field::VIADEST,
                           Field::CAPDEST, Field::CITTADEST, Field::PROV};
    for (int i = 0; i < texts.size(); ++i)
        fields[order[i]] = texts[i];
    return fields;
}

// The addressee with the sender printed in the envelope's corner: a firm in Turin.
inline AddressFields withEnvelopeSender(const QStringList &texts)
{
    AddressFields fields = addressee(texts);
    fields[Field::MITT1] = QStringLiteral("Studio Bianchi");
    fields[Field::VIA] = QStringLiteral("Corso Francia 3");
    fields[Field::CAP] = QStringLiteral("10138");
    fields[Field::LOCAL] = QStringLiteral("Torino");
    return fields;
}

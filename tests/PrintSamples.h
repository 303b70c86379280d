#pragma once

#include "common/AddressFields.h"

#include <QString>

// The address pair the print tests put on the envelope: the addressee's two name lines, postal
// code, city and province, and a sender of two lines with a postal code and a town.
inline AddressFields samplePair(const QString &intest2 = QStringLiteral("Ufficio acquisti"))
{
    AddressFields fields;
    fields[Field::INTEST1] = QStringLiteral("Ditta Rossi");
    fields[Field::INTEST2] = intest2;
    fields[Field::CAPDEST] = QStringLiteral("20121");
    fields[Field::CITTADEST] = QStringLiteral("Milano");
    fields[Field::PROV] = QStringLiteral("MI");
    fields[Field::MITT1] = QStringLiteral("Mittente");
    fields[Field::MITT2] = QStringLiteral("Secondo");
    fields[Field::CAP] = QStringLiteral("10100");
    fields[Field::LOCAL] = QStringLiteral("Torino");
    return fields;
}

// The sample pair with a street for each side, as the post takes it: no question about the address
// comes before the print.
inline AddressFields postablePair()
{
    AddressFields fields = samplePair();
    fields[Field::VIADEST] = QStringLiteral("Via Roma 1");
    fields[Field::VIA] = QStringLiteral("Corso Francia 2");
    return fields;
}

// Millimetres from the paper's edge of a label at this many layout units (1/96 inch) from the
// band, whose corner is 5 mm in from the paper's.
inline double expectedMm(int layoutUnits)
{
    return 5.0 + layoutUnits * 25.4 / 96.0;
}

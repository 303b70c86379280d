/*
 * Supplies one fixed address pair as sample data, so that the benchmarks that print, import or
 * store an address work on the same text.
 */
#pragma once

#include "common/AddressFields.h"

// One address pair of the kind the archive is full of, accented letters included.
inline AddressFields typicalPair()
{
    // Each call returns a fresh object, so a caller may change its copy, as the benchmarks do that
    // append a number to INTEST1 to get different pairs.
    AddressFields fields;
    fields[Field::INTEST1] = QStringLiteral("Dott. Niccolò Forlì");
    fields[Field::INTEST2] = QStringLiteral("c/o Caffè Roma S.r.l.");
    fields[Field::VIADEST] = QStringLiteral("Viale dell'Unità d'Italia 12");
    fields[Field::CAPDEST] = QStringLiteral("47121");
    fields[Field::CITTADEST] = QStringLiteral("Forlì");
    fields[Field::PROV] = QStringLiteral("FC");
    fields[Field::MITT1] = QStringLiteral("Lucia Donà");
    fields[Field::MITT2] = QStringLiteral("Ufficio Qualità");
    fields[Field::VIA] = QStringLiteral("Corso Università 3");
    fields[Field::CAP] = QStringLiteral("10123");
    fields[Field::LOCAL] = QStringLiteral("Torino");
    return fields;
}

#pragma once

// The address pairs that archive_writer saves, known to the tests too, so that a test can tell
// byte for byte what a record written by a killed or concurrent writer must hold.

#include "archive/AddressRecord.h"

#include <QString>

namespace WriterRecords {

// The pair a writer tagged `tag` saves as its seq-th record: lengths vary with seq, one field is
// always at its full capacity, and the texts carry Windows-1252 letters beyond ASCII.
inline AddressFields fieldsFor(const QString &tag, qint64 seq)
{
    const QString n = QString::number(seq);
    AddressFields fields;
    fields[Field::INTEST1] = tag + QLatin1Char(' ') + n;
    fields[Field::INTEST2] = QStringLiteral("Città di Là ").repeated(int(seq % 4));
    fields[Field::VIADEST] = QStringLiteral("Via Sèrra ") + n;
    fields[Field::CAPDEST] = QStringLiteral("%1").arg(seq % 100000, 5, 10, QLatin1Char('0'));
    fields[Field::CITTADEST] = QString(34, QChar(u'a' + int(seq % 26)));
    fields[Field::PROV] = seq % 3 == 0 ? QString() : QStringLiteral("TO");
    fields[Field::MITT1] = QStringLiteral("€ ") + n;
    fields[Field::MITT2] = QStringLiteral("Ditta Bianchi & C.");
    fields[Field::VIA] = QStringLiteral("Corso Francia ") + n;
    fields[Field::CAP] = QStringLiteral("10138");
    fields[Field::LOCAL] = QStringLiteral("Torino");
    return fields;
}

// The bytes SALVA stores at index for these fields.
inline QByteArray savedBytes(qint64 index, const AddressFields &fields)
{
    AddressRecord record;
    record.setText(Field::DeletedMark, QStringLiteral(" "));
    record.setText(Field::RecordNumber, QString::number(index));
    record.setAddressFields(fields);
    return QByteArray(record.data(), AddressRecord::kSize);
}

} // namespace WriterRecords

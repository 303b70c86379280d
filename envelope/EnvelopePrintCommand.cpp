#include "EnvelopePrintCommand.h"

#include "QREPU/QREPU.h"
#include "common/Errors.h"
#include "common/IntegerValue.h"

#include <initializer_list>

namespace {

qint32 alignmentValue(const QString &text)
{
    const std::optional<qint32> value = integerValue(text);
    if (!value)
        throw ConversionError(ConversionError::Source::AlignmentValue, text);
    return *value;
}

struct Offset
{
    // Wraps round like the 32-bit arithmetic of the stored values; never undefined.
    int from(qint32 base) const { return int(quint32(base) + quint32(amount)); }

    const char16_t *label;
    int amount;
};

void setTops(TQRFM &form, qint32 base, std::initializer_list<Offset> offsets)
{
    for (const Offset &offset : offsets)
        form.setTop(offset.label, offset.from(base));
}

void setLefts(TQRFM &form, qint32 base, std::initializer_list<Offset> offsets)
{
    for (const Offset &offset : offsets)
        form.setLeft(offset.label, offset.from(base));
}

} // namespace

void FillEnvelopeCaptions(TQRFM &form, const AddressFields &fields)
{
    form.setCaption(u"QRINTEST1", fields[Field::INTEST1]);
    form.setCaption(u"QRINTEST2", fields[Field::INTEST2]);
    form.setCaption(u"QRVIADEST", fields[Field::VIADEST]);
    form.setCaption(u"QRCAPDEST", fields[Field::CAPDEST]);
    form.setCaption(u"QRCITTADEST", fields[Field::CITTADEST] + u' ' + fields[Field::PROV]);
    form.setCaption(u"QRPROV", QString());
    form.setCaption(u"QRMITT1", fields[Field::MITT1] + QStringLiteral("  ") + fields[Field::MITT2]);
    form.setCaption(u"QRMITT2", QString());
    form.setCaption(u"QRVIA", fields[Field::VIA]);
    form.setCaption(u"QRCAP1", fields[Field::CAP] + u' ' + fields[Field::LOCAL]);
    form.setCaption(u"QRLOCAL", QString());
}

void PositionEnvelopeLabels(TQRFM &form, const AlignmentSettings &alignment)
{
    // The addressee's postal code stands 150 units left of its city, on the same line.
    setTops(form, alignmentValue(alignment.values[0]),
            {{u"QRINTEST1", 100},
             {u"QRINTEST2", 120},
             {u"QRVIADEST", 140},
             {u"QRCAPDEST", 160},
             {u"QRCITTADEST", 160},
             {u"QRPROV", 160}});
    setLefts(form, alignmentValue(alignment.values[1]),
             {{u"QRINTEST1", 160},
              {u"QRINTEST2", 160},
              {u"QRVIADEST", 160},
              {u"QRCAPDEST", 10},
              {u"QRCITTADEST", 160},
              {u"QRPROV", 160}});
    setTops(form, alignmentValue(alignment.values[2]),
            {{u"QRMITT1", 3}, {u"QRVIA", 23}, {u"QRCAP1", 43}, {u"QRLOCAL", 43}});
    setLefts(form, alignmentValue(alignment.values[3]),
             {{u"QRMITT1", 24}, {u"QRVIA", 24}, {u"QRCAP1", 24}, {u"QRLOCAL", 24}});
}

#include "EnvelopePrintCommand.h"

#include "QREPU/QREPU.h"
#include "common/Errors.h"
#include "common/IntegerValue.h"

namespace {

qint32 alignmentValue(const QString &text)
{
    const std::optional<qint32> value = integerValue(text);
    if (!value)
        throw ConversionError(ConversionError::Source::AlignmentValue, text);
    return *value;
}

// Wraps round like the 32-bit arithmetic of the stored values; never undefined.
int movedBy(qint32 base, int amount)
{
    return int(quint32(base) + quint32(amount));
}

// The rows of one block that its offsets move.
template<typename Apply> void forMovedLabels(LabelBlock block, Apply apply)
{
    for (const LabelRow &row : kLabelRows) {
        if (row.block == block && row.moved)
            apply(row);
    }
}

} // namespace

void FillEnvelopeCaptions(TQRFM &form, const AddressFields &fields)
{
    QString captions[kLabelCount];
    for (const LabelRow &row : kLabelRows) {
        QString &caption = captions[std::size_t(row.printsOn)];
        caption += QLatin1String(row.joiner) + fields[row.source];
    }
    for (const LabelRow &row : kLabelRows)
        form.setCaption(row.label, captions[std::size_t(row.label)]);
}

void PositionEnvelopeLabels(TQRFM &form, const AlignmentSettings &alignment)
{
    const qint32 addresseeDown = alignmentValue(alignment.values[0]);
    forMovedLabels(LabelBlock::Addressee, [&](const LabelRow &row) {
        form.setTop(row.label, movedBy(addresseeDown, row.down));
    });
    const qint32 addresseeRight = alignmentValue(alignment.values[1]);
    forMovedLabels(LabelBlock::Addressee, [&](const LabelRow &row) {
        form.setLeft(row.label, movedBy(addresseeRight, row.right));
    });
    const qint32 senderDown = alignmentValue(alignment.values[2]);
    forMovedLabels(LabelBlock::Sender, [&](const LabelRow &row) {
        form.setTop(row.label, movedBy(senderDown, row.down));
    });
    const qint32 senderRight = alignmentValue(alignment.values[3]);
    forMovedLabels(LabelBlock::Sender, [&](const LabelRow &row) {
        form.setLeft(row.label, movedBy(senderRight, row.right));
    });
}

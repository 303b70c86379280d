#include "EnvelopePrintCommand.h"

#include "AddressZone.h"
#include "EnvelopeFont.h"
#include "PageGeometry.h"
#include "QREPU/QREPU.h"

#include "postal/AddressLines.h"

#include <algorithm>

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

struct Moves
{
    qint32 addresseeDown;
    qint32 addresseeRight;
    qint32 senderDown;
    qint32 senderRight;
};

// How far each offset is from its reset value, read in the order the A4 sheet reads them.
Moves movesFromReset(const AlignmentSettings &alignment)
{
    const AlignmentSettings reset = AlignmentSettings::resetValues();
    qint32 moves[4];
    for (std::size_t i = 0; i < 4; ++i)
        moves[i] = movedBy(alignmentValue(alignment.values[i]), -alignmentValue(reset.values[i]));
    return {moves[0], moves[1], moves[2], moves[3]};
}

// Layout units from the band's corner to a place on the page given in mm from the paper's.
qreal unitsFromMm(double mm)
{
    return (mm - PageGeometry::kMarginMm) * PageGeometry::kLayoutUnitsPerInch
        / PageGeometry::kMmPerInch;
}

// The addressee block's corner in layout units from the band's, the offsets' moves included.
QPointF addresseeCornerUnits(const EnvelopeFormat &format, const Moves &moves, std::size_t lines,
                             double widestMm)
{
    const QPointF mm = AddressZone::addresseeCorner(format, int(lines), widestMm);
    return {unitsFromMm(mm.x()) + moves.addresseeRight, unitsFromMm(mm.y()) + moves.addresseeDown};
}

// The block's lines one under the other from its corner (layout units), each on the label of the
// first box it comes from; the block's other labels empty, at the corner.
void placeBlock(TQRFM &form, LabelBlock block, const AddressLines &lines, QPointF corner)
{
    const qreal left = corner.x();
    const qreal top = corner.y();
    for (const LabelRow &row : kLabelRows) {
        if (row.block != block)
            continue;
        form.setCaption(row.label, QString());
        form.setLeft(row.label, left);
        form.setTop(row.label, top);
    }
    qreal lineTop = top;
    for (const AddressLine &line : lines) {
        const Label label = EnvelopeLabels::showing(line.fields.front());
        form.setCaption(label, line.text);
        form.setTop(label, lineTop);
        lineTop += AddressZone::kLinePitchUnits;
    }
}

void composeForThePost(TQRFM &form, const AddressFields &fields, const AlignmentSettings &alignment,
                       const EnvelopeFormat &format)
{
    const Moves moves = movesFromReset(alignment);
    const AddressLines addressee = addresseeLines(fields, format.capitals);
    double widest = 0;
    for (const AddressLine &line : addressee)
        widest = std::max(widest, AddressZone::addresseeWidthMm(line.text));
    placeBlock(form, LabelBlock::Addressee, addressee,
               addresseeCornerUnits(format, moves, addressee.size(), widest));
    const QPointF sender = AddressZone::zonesOf(format).sender;
    placeBlock(
        form, LabelBlock::Sender, senderLines(fields),
        {unitsFromMm(sender.x()) + moves.senderRight, unitsFromMm(sender.y()) + moves.senderDown});
}

} // namespace

bool NameLinesFilled(const AddressFields &fields)
{
    return !fields[Field::INTEST1].isEmpty() && !fields[Field::INTEST2].isEmpty();
}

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
    const qint32 addresseeDown = alignmentValue(alignment[Offset::AddresseeDown]);
    forMovedLabels(LabelBlock::Addressee, [&](const LabelRow &row) {
        form.setTop(row.label, movedBy(addresseeDown, row.down));
    });
    const qint32 addresseeRight = alignmentValue(alignment[Offset::AddresseeRight]);
    forMovedLabels(LabelBlock::Addressee, [&](const LabelRow &row) {
        form.setLeft(row.label, movedBy(addresseeRight, row.right));
    });
    const qint32 senderDown = alignmentValue(alignment[Offset::SenderDown]);
    forMovedLabels(LabelBlock::Sender, [&](const LabelRow &row) {
        form.setTop(row.label, movedBy(senderDown, row.down));
    });
    const qint32 senderRight = alignmentValue(alignment[Offset::SenderRight]);
    forMovedLabels(LabelBlock::Sender, [&](const LabelRow &row) {
        form.setLeft(row.label, movedBy(senderRight, row.right));
    });
}

void ComposeEnvelope(TQRFM &form, const AddressFields &fields, const AlignmentSettings &alignment,
                     const EnvelopeFormat &format)
{
    if (AddressZone::isEnvelope(format)) {
        composeForThePost(form, fields, alignment, format);
        return;
    }
    FillEnvelopeCaptions(form, fields);
    if (format.capitals) {
        for (const LabelRow &row : kLabelRows) {
            if (row.block == LabelBlock::Addressee)
                form.setCaption(row.label, form.label(row.label).text.toUpper());
        }
    }
    PositionEnvelopeLabels(form, alignment);
}

bool AddresseeLineInBottomStrip(const EnvelopeFormat &format, const AlignmentSettings &alignment,
                                std::size_t lineCount, std::size_t index)
{
    if (!AddressZone::isEnvelope(format))
        return false;
    EnvelopeLabel line {Label::QRINTEST1, EnvelopeFont::of(LabelBlock::Addressee), 0, 0,
                        QStringLiteral("X")};
    const QPointF corner = addresseeCornerUnits(format, movesFromReset(alignment), lineCount, 0);
    line.left = corner.x();
    line.top = corner.y() + qreal(index) * AddressZone::kLinePitchUnits;
    return AddressZone::reachesBottomStrip(line, format);
}

std::vector<Label> LabelsPrintingLine(const EnvelopeLayout &layout, const AddressLine &line)
{
    std::vector<Label> labels;
    for (const Field field : line.fields) {
        const Label shown = EnvelopeLabels::row(EnvelopeLabels::showing(field)).printsOn;
        for (const Label label : {EnvelopeLabels::showing(field), shown}) {
            const bool seen = std::find(labels.begin(), labels.end(), label) != labels.end();
            const auto &all = layout.band.labels;
            const auto printed = std::find_if(all.begin(), all.end(), [label](const auto &l) {
                return l.label == label && !l.text.trimmed().isEmpty();
            });
            if (!seen && printed != all.end())
                labels.push_back(label);
        }
    }
    return labels;
}

#include "LabelsCommand.h"

#include "app/texts/CommandLineTexts.h"
#include "app/texts/ErrorTexts.h"
#include "app/texts/LabelTexts.h"

#include "alignment/AlignmentStore.h"
#include "alignment/SettingsLocation.h"
#include "app/widgets/ProgramFolder.h"
#include "archive/AddressArchive.h"
#include "envelope/QREPU/QREPU.h"
#include "labels/LabelAddress.h"
#include "labels/LabelError.h"
#include "labels/LabelPages.h"
#include "labels/LabelPrinter.h"
#include "labels/LabelSettings.h"
#include "labels/SheetCatalogue.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

LabelSheet sheetNamed(const QString &name, const LabelSettings &settings)
{
    if (name.trimmed().compare(LabelSettings::kCustomKey, Qt::CaseInsensitive) == 0)
        return settings.custom;
    const SheetCatalogue catalogue = SheetCatalogue::installed();
    if (const std::optional<LabelSheet> sheet = catalogue.named(name))
        return *sheet;
    throw LabelError::unknownSheet(name, catalogue.keys());
}

// The labels of the live records whose addressee has a line to print, in the archive's order.
std::vector<LabelAddress> liveAddresses(bool capitals)
{
    std::vector<LabelAddress> addresses;
    AddressArchive archive;
    // A folder without an archive has no address, and the labels make no archive.
    if (!QFileInfo::exists(archive.path()))
        return addresses;
    archive.open();
    AddressRecord record;
    archive.scan([&](qint64, const char *bytes) {
        if (AddressRecord::isDeletedMark(bytes))
            return;
        std::memcpy(record.data(), bytes, AddressRecord::kSize);
        LabelAddress address = labelAddressOf(record.addressFields(), capitals);
        if (!address.block.isEmpty())
            addresses.push_back(std::move(address));
    });
    return addresses;
}

} // namespace

CommandLineReply runLabels(const QString &sheetName, const QByteArray &pdfFile)
{
    const QString path = QFile::decodeName(pdfFile);
    try {
        // The sender and the sheet's shift as the dialog keeps them.
        const LabelSettings settings = LabelSettingsStore(SettingsLocation::userFolder()).load();
        LabelOptions options;
        options.sheet = sheetNamed(sheetName, settings);
        options.shiftMm = settings.shiftOf(options.sheet.key);
        options.withSender = settings.withSender;
        options.blockFont = TQRFM().label(Label::QRINTEST1).font;
        // In capitals when the envelope's block is, as BUSTA keeps it.
        const bool capitals
            = AlignmentStore(ProgramFolder().settingsLocation()).loadFormat().capitals;
        const std::vector<LabelAddress> addresses = liveAddresses(capitals);
        if (addresses.empty())
            throw LabelError::noAddresses();
        const LabelPlan plan = LabelPages::plan(addresses, options);
        LabelPrinter::saveAs(LabelPrinter::pdfDocument(plan.pages), path);
        CommandLineReply reply {
            0,
            LabelTexts::written(int(addresses.size()), int(plan.pages.size()), path)
                + QLatin1Char('\n'),
            {}};
        for (const QString &block : plan.notFitting)
            reply.standardError += CommandLineTexts::kProgram
                + LabelTexts::kBlockTooLarge.arg(block) + QLatin1Char('\n');
        return reply;
    } catch (const PlinaroError &error) {
        return {
            1, {}, CommandLineTexts::kProgram + commandLineErrorText(error) + QLatin1Char('\n')};
    }
}

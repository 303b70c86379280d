#include "CheckCommand.h"

#include "app/texts/CommandLineTexts.h"
#include "app/texts/ErrorTexts.h"
#include "app/texts/PostalTexts.h"
#include "app/widgets/ProgramFolder.h"

#include "alignment/AlignmentStore.h"
#include "archive/AddressArchive.h"
#include "common/Errors.h"
#include "envelope/EnvelopePrintCommand.h"
#include "postal/AddressCheck.h"

#include <QFileInfo>

#include <cstring>

namespace {

// The strip along the envelope's bottom edge as STAMPA would print on the format and offsets
// saved for the printer in use; none when the offsets are no numbers (the window's "default
// value"), since nothing prints with them.
BottomStripTest bottomStripOfSavedEnvelope()
{
    const AlignmentStore store(ProgramFolder().settingsLocation());
    const EnvelopeFormat format = store.loadFormat();
    const AlignmentSettings offsets = store.load();
    try {
        AddresseeLineInBottomStrip(format, offsets, 1, 0);
    } catch (const ConversionError &) {
        return {};
    }
    return [format, offsets](const AddressLines &lines, std::size_t index) {
        return AddresseeLineInBottomStrip(format, offsets, lines.size(), index);
    };
}

} // namespace

CommandLineReply runCheck()
{
    CommandLineReply reply;
    try {
        AddressArchive archive;
        if (!QFileInfo::exists(archive.path()))
            return reply;
        archive.openForReading(); // a backup or a write-protected stick is checked too
        const bool capitals
            = AlignmentStore(ProgramFolder().settingsLocation()).loadFormat().capitals;
        const BottomStripTest inBottomStrip = bottomStripOfSavedEnvelope();
        AddressRecord record;
        archive.scan([&](qint64, const char *bytes) {
            if (AddressRecord::isDeletedMark(bytes))
                return;
            std::memcpy(record.data(), bytes, AddressRecord::kSize);
            const AddressFields fields = record.addressFields();
            const AddressFindings findings = checkAddressee(fields, capitals, inBottomStrip);
            if (findings.empty())
                return;
            reply.exitCode = 1;
            reply.standardOutput += PostalTexts::checkLine({record.text(Field::RecordNumber),
                                                            addresseeName(fields), findings})
                + QLatin1Char('\n');
        });
    } catch (const PlinaroError &error) {
        return {
            2, {}, CommandLineTexts::kProgram + commandLineErrorText(error) + QLatin1Char('\n')};
    }
    return reply;
}

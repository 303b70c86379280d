#include "CheckCommand.h"

#include "app/texts/CommandLineTexts.h"
#include "app/texts/ErrorTexts.h"
#include "app/texts/PostalTexts.h"

#include "archive/AddressArchive.h"
#include "postal/AddressCheck.h"

#include <QFileInfo>

#include <cstring>

CommandLineReply runCheck()
{
    CommandLineReply reply;
    try {
        AddressArchive archive;
        if (!QFileInfo::exists(archive.path()))
            return reply;
        archive.open();
        AddressRecord record;
        archive.scan([&](qint64, const char *bytes) {
            if (AddressRecord::isDeletedMark(bytes))
                return;
            std::memcpy(record.data(), bytes, AddressRecord::kSize);
            const AddressFields fields = record.addressFields();
            const AddressFindings findings = checkAddressee(fields, false);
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

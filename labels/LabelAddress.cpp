#include "LabelAddress.h"

#include "postal/AddressLines.h"

LabelAddress labelAddressOf(const AddressFields &fields, bool capitals)
{
    LabelAddress address;
    for (const AddressLine &line : addresseeLines(fields, capitals))
        address.block << line.text;
    QStringList sender;
    for (const AddressLine &line : senderLines(fields))
        sender << line.text;
    address.sender = sender.join(QStringLiteral(", "));
    return address;
}

#include "AddressLines.h"

#include "PostalNames.h"

#include "common/OneLine.h"

namespace {

QString fieldText(const AddressFields &fields, Field field)
{
    return OneLine::withBlanks(fields[field]).simplified();
}

// Joins the non-empty texts of the fields with one blank; the line is left out when all are empty.
// A sigla in PROV prints in capitals.
void addLine(AddressLines &lines, AddressLine::Role role, const AddressFields &fields,
             std::initializer_list<Field> parts, const PostalNames *names = nullptr)
{
    AddressLine line;
    line.role = role;
    for (Field field : parts) {
        QString text = fieldText(fields, field);
        if (text.isEmpty())
            continue;
        if (field == Field::PROV && names && names->isProvince(text))
            text = text.toUpper();
        if (!line.text.isEmpty())
            line.text += QLatin1Char(' ');
        line.text += text;
        line.fields.push_back(field);
    }
    if (!line.fields.empty())
        lines.push_back(std::move(line));
}

} // namespace

bool isAddressAbroad(const AddressFields &fields, const PostalNames &names)
{
    return names.isForeignCountry(fieldText(fields, Field::PROV));
}

AddressLines addresseeLines(const AddressFields &fields, bool capitals, const PostalNames &names)
{
    using Role = AddressLine::Role;
    AddressLines lines;
    addLine(lines, Role::Name, fields, {Field::INTEST1});
    addLine(lines, Role::Name, fields, {Field::INTEST2});
    addLine(lines, Role::Street, fields, {Field::VIADEST});
    if (isAddressAbroad(fields, names)) {
        addLine(lines, Role::Locality, fields, {Field::CAPDEST, Field::CITTADEST});
        addLine(lines, Role::Country, fields, {Field::PROV});
        lines.back().text = lines.back().text.toUpper();
    } else {
        addLine(lines, Role::Locality, fields, {Field::CAPDEST, Field::CITTADEST, Field::PROV},
                &names);
    }
    if (capitals) {
        for (AddressLine &line : lines)
            line.text = line.text.toUpper();
    }
    return lines;
}

AddressLines addresseeLines(const AddressFields &fields, bool capitals)
{
    return addresseeLines(fields, capitals, PostalNames::installed());
}

AddressLines senderLines(const AddressFields &fields)
{
    using Role = AddressLine::Role;
    AddressLines lines;
    addLine(lines, Role::Name, fields, {Field::MITT1});
    addLine(lines, Role::Name, fields, {Field::MITT2});
    addLine(lines, Role::Street, fields, {Field::VIA});
    addLine(lines, Role::Locality, fields, {Field::CAP, Field::LOCAL});
    return lines;
}

#include "SenderStore.h"

#include "IniFile.h"

#include "common/WholeFile.h"

#include <QDir>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("MITTENTE");

// A value with a line break could not be read back on one line: its lines are joined, each break a
// blank, as a box shows pasted lines.
QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

QString asBoxTakes(Field field, const QString &text)
{
    QString taken = oneLine(text);
    if (field == Field::CAP)
        taken.removeIf([](QChar c) { return !(c >= u'0' && c <= u'9'); });
    return taken.left(capacityOf(field));
}

} // namespace

SenderStore::SenderStore(const QString &folder)
    : m_path(QDir(folder).filePath(QLatin1String(kFileName)))
{
}

AddressFields SenderStore::load() const
{
    AddressFields sender;
    const std::optional<QByteArray> contents = IniFile::readFile(m_path);
    if (!contents)
        return sender;
    for (const Field field : kSenderFields) {
        sender[field]
            = asBoxTakes(field,
                         IniFile::value(*contents, kSection, QLatin1String(fieldKey(field)))
                             .value_or(QString()));
    }
    return sender;
}

void SenderStore::save(const AddressFields &sender) const
{
    const AddressFields taken = senderOf(sender);
    std::vector<IniFile::Entry> entries;
    for (const Field field : kSenderFields)
        entries.emplace_back(QLatin1String(fieldKey(field)), taken[field]);
    writeWholeFile(m_path, IniFile::sectionText(kSection, entries));
}

AddressFields SenderStore::senderOf(const AddressFields &fields)
{
    AddressFields sender;
    for (const Field field : kSenderFields)
        sender[field] = asBoxTakes(field, fields[field]);
    return sender;
}

bool SenderStore::isEmpty(const AddressFields &sender)
{
    return std::all_of(kSenderFields.begin(), kSenderFields.end(),
                       [&](Field field) { return sender[field].isEmpty(); });
}

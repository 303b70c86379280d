#include "VCardReader.h"

#include "postal/PostalNames.h"

#include "common/Cp1252.h"
#include "common/OneLine.h"

#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace VCard {
namespace {

const QString kNameProperty = QStringLiteral("X-PLINARO-NAME");
const QString kSenderProperty = QStringLiteral("X-PLINARO-SENDER");

struct Property
{
    QString name; // upper case, without its group
    QStringList parameters; // upper case, as written: "TYPE=WORK", "PREF", "CHARSET=UTF-8"
    QString value; // quoted-printable decoded, still escaped
};

struct LogicalLine
{
    int line = 0;
    QString text;
};

bool isQuotedPrintable(QStringView head)
{
    return head.contains(u"QUOTED-PRINTABLE", Qt::CaseInsensitive);
}

// The lines of the text, each without its end: CR LF, LF, or CR alone (as old Macs wrote them).
QList<QStringView> physicalLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.sliced(start));
    return lines;
}

// Physical lines joined where a line is folded: a line that starts with a blank or tab goes on
// the one before (2.1 keeps the blank, later versions drop it), and a quoted-printable value
// that ends with "=" goes on with the next line.
std::vector<LogicalLine> unfolded(QStringView text)
{
    std::vector<LogicalLine> lines;
    const QList<QStringView> physical = physicalLines(text);
    bool keepFoldBlank = false;
    for (qsizetype i = 0; i < physical.size(); ++i) {
        const QStringView piece = physical[i];
        const bool continues
            = !lines.empty() && (piece.startsWith(u' ') || piece.startsWith(u'\t'));
        const bool softBreak = !lines.empty() && lines.back().text.endsWith(u'=')
            && isQuotedPrintable(
                QStringView(lines.back().text).left(lines.back().text.indexOf(u':')));
        if (softBreak) {
            lines.back().text.chop(1);
            lines.back().text += piece;
        } else if (continues) {
            lines.back().text += keepFoldBlank ? piece : piece.mid(1);
        } else {
            lines.push_back({int(i) + 1, piece.toString()});
        }
        if (lines.back().text.startsWith(u"VERSION:", Qt::CaseInsensitive))
            keepFoldBlank = lines.back().text.mid(8).trimmed() == u"2.1";
    }
    return lines;
}

QByteArray quotedPrintableBytes(QStringView value)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < value.size(); ++i) {
        bool ok = false;
        const int byte
            = value[i] == u'=' && i + 2 < value.size() ? value.mid(i + 1, 2).toInt(&ok, 16) : 0;
        if (ok) {
            bytes.append(char(byte));
            i += 2;
        } else {
            bytes.append(value.mid(i, 1).toUtf8()); // a character the encoding left as it was
        }
    }
    return bytes;
}

QString decodedCharset(const QByteArray &bytes, const QString &charset)
{
    if (charset.isEmpty() || charset == u"UTF-8") {
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return Cp1252::decode(bytes); // Latin-1 and Windows-1252 alike, and any bytes
}

std::optional<Property> parsed(const QString &line)
{
    // The value starts after the first colon outside a quoted parameter value.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u':' && !quoted)
            colon = i;
    }
    if (colon < 0)
        return std::nullopt;
    QStringList head = line.left(colon).toUpper().split(u';');
    Property property;
    property.name = head.takeFirst();
    property.name = property.name.mid(property.name.lastIndexOf(u'.') + 1);
    property.parameters = head;
    property.value = line.mid(colon + 1);
    if (isQuotedPrintable(line.left(colon))) {
        QString charset;
        for (const QString &parameter : head) {
            if (parameter.startsWith(u"CHARSET="))
                charset = parameter.mid(8).remove(u'"');
        }
        property.value = decodedCharset(quotedPrintableBytes(property.value), charset);
    }
    return property;
}

// The components of a structured value, split at unescaped semicolons, each unescaped; the
// values of a component that holds several (unescaped commas) are joined by ", ".
QStringList components(QStringView value)
{
    QStringList parts(1);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            parts.back() += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
        } else if (c == u';') {
            parts.append(QString());
        } else if (c == u',') {
            parts.back() += QStringLiteral(", ");
        } else {
            parts.back() += c;
        }
    }
    for (QString &part : parts)
        part = OneLine::withBlanks(part);
    return parts;
}

QString text(QStringView value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
        } else {
            unescaped += value[i];
        }
    }
    return OneLine::withBlanks(unescaped);
}

QString component(const QStringList &parts, int index)
{
    return index < parts.size() ? parts[index] : QString();
}

bool isWorkOrPreferred(const Property &property)
{
    for (const QString &parameter : property.parameters) {
        const QString bare = QString(parameter).remove(u'"');
        if (bare == u"WORK" || bare == u"PREF" || bare.startsWith(u"PREF="))
            return true;
        if (bare.startsWith(u"TYPE=")) {
            const QStringList types = bare.mid(5).split(u',');
            if (types.contains(u"WORK") || types.contains(u"PREF"))
                return true;
        }
    }
    return false;
}

// The pieces of one card as its lines come.
struct CardDraft
{
    Card card;
    QString formattedName;
    QString nameFromN;
    QString organization;
    std::optional<QStringList> chosenAddress;
    bool addressIsWorkOrPreferred = false;
    std::optional<QStringList> ownNames;

    void take(const Property &property)
    {
        if (property.name == u"FN") {
            formattedName = text(property.value).trimmed();
        } else if (property.name == u"N") {
            const QStringList n = components(property.value); // family;given;additional;...
            QStringList parts = {component(n, 1), component(n, 2), component(n, 0)};
            parts.removeIf([](const QString &part) { return part.trimmed().isEmpty(); });
            for (QString &part : parts)
                part = part.trimmed();
            nameFromN = parts.join(u' ');
        } else if (property.name == u"ORG") {
            organization = component(components(property.value), 0).trimmed();
        } else if (property.name == u"ADR") {
            const bool preferred = isWorkOrPreferred(property);
            if (!chosenAddress || (preferred && !addressIsWorkOrPreferred)) {
                chosenAddress = components(property.value);
                addressIsWorkOrPreferred = preferred;
            }
        } else if (property.name == kNameProperty) {
            // Another program that rewrote the card may have escaped its semicolons: then the
            // standard properties say who it is.
            const QStringList names = components(property.value);
            if (names.size() == 2)
                ownNames = names;
        } else if (property.name == kSenderProperty) {
            QStringList sender = components(property.value);
            if (sender.size() == 1) // the semicolons escaped: the sender has no other property
                sender = sender.front().split(u';');
            if (sender.size() != qsizetype(kSenderFields.size()))
                return;
            for (std::size_t i = 0; i < kSenderFields.size(); ++i)
                card.fields[kSenderFields[i]] = component(sender, int(i));
            card.hasSender = true;
        }
    }

    Card finished()
    {
        card.ownExport = ownNames.has_value();
        if (ownNames) {
            card.fields[Field::INTEST1] = component(*ownNames, 0);
            card.fields[Field::INTEST2] = component(*ownNames, 1);
        } else {
            card.fields[Field::INTEST1] = formattedName.isEmpty() ? nameFromN : formattedName;
            if (organization != card.fields[Field::INTEST1])
                card.fields[Field::INTEST2] = organization;
        }
        if (chosenAddress) {
            // post office box;extended address;street;locality;region;postal code;country
            const bool own = ownNames.has_value();
            const auto part = [&](int index) {
                const QString value = component(*chosenAddress, index);
                return own ? value : value.trimmed();
            };
            card.fields[Field::VIADEST] = part(2);
            card.fields[Field::CITTADEST] = part(3);
            card.fields[Field::PROV] = part(4);
            card.fields[Field::CAPDEST] = part(5);
            // An address abroad prints its country last, which PROV holds; its region is left.
            const QString country = part(6);
            if (!own && PostalNames::installed().isForeignCountry(country))
                card.fields[Field::PROV] = country;
        }
        return card;
    }
};

// The value in UTF-8 with "\\", "," and ";" escaped and line breaks as "\\n", as RFC 6350 has it.
QByteArray escaped(const QString &value)
{
    const QByteArray text = value.toUtf8();
    QByteArray out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '\\' || c == ',' || c == ';') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Appends the line, longer than 75 bytes going on in lines that start with a blank, never inside
// a character: by whole runs of bytes, in one pass.
void appendFolded(QByteArray &card, QByteArrayView line)
{
    constexpr qsizetype kMaxLineBytes = 75;
    qsizetype room = kMaxLineBytes;
    while (line.size() > room) {
        qsizetype cut = room;
        while (cut > 0 && isContinuationByte(line[cut]))
            --cut;
        card.append(line.first(cut));
        card += "\r\n ";
        line = line.sliced(cut);
        room = kMaxLineBytes - 1; // the blank that starts the line
    }
    card.append(line);
    card += "\r\n";
}

QByteArray structured(std::initializer_list<QString> parts)
{
    QByteArray out;
    for (const QString &part : parts) {
        if (&part != parts.begin())
            out += ';';
        out += escaped(part);
    }
    return out;
}

} // namespace

std::vector<Card> read(QStringView text)
{
    std::vector<Card> cards;
    std::optional<CardDraft> draft;
    int nested = 0; // cards open inside the draft (a 2.1 AGENT): theirs are not its properties
    for (const LogicalLine &line : unfolded(text)) {
        const std::optional<Property> property = parsed(line.text);
        if (!property)
            continue;
        if (property->name == u"BEGIN" && property->value.trimmed().toUpper() == u"VCARD") {
            if (draft) {
                ++nested;
                continue;
            }
            draft = CardDraft {};
            draft->card.line = line.line;
        } else if (property->name == u"END" && property->value.trimmed().toUpper() == u"VCARD") {
            if (nested > 0) {
                --nested;
                continue;
            }
            if (draft)
                cards.push_back(draft->finished());
            draft.reset();
        } else if (draft && nested == 0) {
            draft->take(*property);
        }
    }
    if (draft) // a card that never ended is taken as far as it went
        cards.push_back(draft->finished());
    return cards;
}

QByteArray cardOf(const AddressFields &fields)
{
    // FN may not be empty: a pair with the second name line alone shows that one.
    const QString shownName
        = fields[Field::INTEST1].isEmpty() ? fields[Field::INTEST2] : fields[Field::INTEST1];
    QByteArray card = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    appendFolded(card, "FN:" + escaped(shownName));
    if (!fields[Field::INTEST2].isEmpty())
        appendFolded(card, "ORG:" + escaped(fields[Field::INTEST2]));
    appendFolded(
        card,
        "ADR;TYPE=work:"
            + structured({QString(), QString(), fields[Field::VIADEST], fields[Field::CITTADEST],
                          fields[Field::PROV], fields[Field::CAPDEST], QString()}));
    appendFolded(card,
                 kNameProperty.toLatin1() + ':'
                     + structured({fields[Field::INTEST1], fields[Field::INTEST2]}));
    appendFolded(card,
                 kSenderProperty.toLatin1() + ':'
                     + structured({fields[Field::MITT1], fields[Field::MITT2], fields[Field::VIA],
                                   fields[Field::CAP], fields[Field::LOCAL]}));
    return card + "END:VCARD\r\n";
}

bool looksLikeVCard(QStringView text)
{
    return text.trimmed().startsWith(u"BEGIN:VCARD", Qt::CaseInsensitive);
}

} // namespace VCard

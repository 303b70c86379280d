#include "GettextCatalog.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr quint32 kMagic = 0x950412de;

// The catalog's bytes and the byte order its magic number says.
class CatalogBytes
{
public:
    explicit CatalogBytes(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        if (m_bytes.size() >= 4) {
            const auto *data = reinterpret_cast<const uchar *>(m_bytes.constData());
            m_bigEndian = qFromBigEndian<quint32>(data) == kMagic;
            m_valid = m_bigEndian || qFromLittleEndian<quint32>(data) == kMagic;
        }
    }

    bool valid() const { return m_valid; }

    bool word(qint64 offset, quint32 &value) const
    {
        if (offset < 0 || offset + 4 > m_bytes.size())
            return false;
        const auto *data = reinterpret_cast<const uchar *>(m_bytes.constData()) + offset;
        value = m_bigEndian ? qFromBigEndian<quint32>(data) : qFromLittleEndian<quint32>(data);
        return true;
    }

    // The string that the table entry at offset describes (its length, then its place).
    bool string(qint64 offset, QString &text) const
    {
        quint32 length = 0;
        quint32 place = 0;
        if (!word(offset, length) || !word(offset + 4, place)
            || qint64(place) + length > m_bytes.size())
            return false;
        // A plural entry holds its forms one after another, each ended by a zero byte.
        const QByteArray raw = m_bytes.mid(place, length);
        text = QString::fromUtf8(raw.left(raw.indexOf('\0') < 0 ? raw.size() : raw.indexOf('\0')));
        return true;
    }

private:
    QByteArray m_bytes;
    bool m_bigEndian = false;
    bool m_valid = false;
};

} // namespace

QHash<QString, QString> readGettextCatalog(const QString &path)
{
    QHash<QString, QString> translations;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return translations;
    const CatalogBytes catalog(file.readAll());
    quint32 count = 0;
    quint32 originals = 0;
    quint32 translated = 0;
    if (!catalog.valid() || !catalog.word(8, count) || !catalog.word(12, originals)
        || !catalog.word(16, translated))
        return translations;
    for (quint32 i = 0; i < count; ++i) {
        QString original;
        QString translation;
        if (!catalog.string(originals + qint64(i) * 8, original)
            || !catalog.string(translated + qint64(i) * 8, translation))
            break;
        if (!original.isEmpty() && !translation.isEmpty())
            translations.insert(original, translation);
    }
    return translations;
}

#include "ListSearch.h"

#include "ListLine.h"

RecordIndices liveRecordsContaining(const AddressArchive &archive, const QString &text)
{
    const ListLine::ContainsMatcher matcher(text);
    RecordIndices found;
    archive.scanChunks([&](qint64 first, const char *records, qint64 count) {
        for (qint64 i = 0; i < count; ++i) {
            const char *record = records + i * AddressRecord::kSize;
            if (!AddressRecord::isDeletedMark(record) && matcher.matches(record))
                found.push_back(RecordIndices::value_type(first + i));
        }
        return true;
    });
    return found;
}

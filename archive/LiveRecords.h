#pragma once

#include <QtGlobal>

#include <vector>

// Which records of the archive are live, one bit a record: the list of a million records takes
// 125 KB. The live records, in index order, are the rows of the archive list; a row's record is
// found by counting bits, a block of 512 records at a time.
class LiveRecords
{
public:
    // Adds the marks of count records from record first on, bit k of bits for record first + k.
    // Parts come in index order; records skipped between two parts count as not live.
    void append(qint64 first, const std::vector<quint64> &bits, qint64 count);

    // Records covered, live or not, and live records.
    qint64 records() const { return m_records; }
    qint64 liveCount() const { return m_liveCount; }
    // The index of the record on row (0 <= row < liveCount()).
    qint64 indexOfRow(qint64 row) const;
    bool contains(qint64 index) const;
    // The row of a live record (contains(index) must hold).
    qint64 rowOfIndex(qint64 index) const;
    std::vector<qint64> indices() const;

private:
    static constexpr int kWordsPerBlock = 8;

    void setBit(qint64 index);
    void countBlocks(std::size_t fromBlock);

    std::vector<quint64> m_words;
    std::vector<qint64> m_liveBeforeBlock; // live records in the blocks before each block
    qint64 m_records = 0;
    qint64 m_liveCount = 0;
};

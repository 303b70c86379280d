/*
 * Keeps a bit for each record and, for each block of eight words, a running total of the live
 * records before it. Rows and record indices convert into each other by starting from a block's
 * total and counting bits inside that block. Both depend on append, which takes parts in index
 * order and ends by bringing the totals up to date.
 */
#include "LiveRecords.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kBits = 64;

int bitCount(quint64 word)
{
    return __builtin_popcountll(word);
}

// The position of the n-th set bit of word (n from 0), which has more than n of them.
int nthSetBit(quint64 word, qint64 n)
{
    // With word 0b10110 and n = 1, bit 1 is dropped and the answer is 2. A word without enough set
    // bits would reach zero, for which __builtin_ctzll is undefined.
    for (; n > 0; --n)
        word &= word - 1; // drops the lowest set bit
    return __builtin_ctzll(word);
}

} // namespace

void LiveRecords::append(qint64 first, const std::vector<quint64> &bits, qint64 count)
{
    if (first < m_records)
        throw std::logic_error("live records appended out of order");
    // Taken before m_records changes: the last block may be partly filled, so its total is counted
    // again. With 700 records covered, counting restarts at block 1.
    const std::size_t firstTouchedBlock = std::size_t(m_records / kBits / kWordsPerBlock);
    m_records = first + count;
    m_words.resize(std::size_t((m_records + kBits - 1) / kBits), 0);
    if (first % kBits == 0) {
        // Whole words: the usual case, every part of a pass starts on a word.
        std::copy(bits.begin(), bits.begin() + (count + kBits - 1) / kBits,
                  m_words.begin() + first / kBits);
        if (m_records % kBits != 0) // bits past the last record stay clear
            m_words.back() &= (quint64(1) << (m_records % kBits)) - 1;
    } else {
        // The part starts inside a word that may already hold earlier records, so bits are added
        // one by one: for first = 70, bit 0 goes to bit 6 of word 1.
        for (qint64 k = 0; k < count; ++k) {
            if (bits[std::size_t(k / kBits)] >> (k % kBits) & 1)
                setBit(first + k);
        }
    }
    countBlocks(firstTouchedBlock);
}

void LiveRecords::setBit(qint64 index)
{
    m_words[std::size_t(index / kBits)] |= quint64(1) << (index % kBits);
}

void LiveRecords::countBlocks(std::size_t fromBlock)
{
    // A block counted before keeps the count of the blocks before it; a new one follows them all.
    qint64 live = fromBlock < m_liveBeforeBlock.size() ? m_liveBeforeBlock[fromBlock] : m_liveCount;
    const std::size_t blocks = (m_words.size() + kWordsPerBlock - 1) / kWordsPerBlock;
    m_liveBeforeBlock.resize(blocks, 0);
    for (std::size_t block = fromBlock; block < blocks; ++block) {
        m_liveBeforeBlock[block] = live;
        const std::size_t end = std::min(m_words.size(), (block + 1) * kWordsPerBlock);
        for (std::size_t w = block * kWordsPerBlock; w < end; ++w)
            live += bitCount(m_words[w]);
    }
    m_liveCount = live;
}

qint64 LiveRecords::indexOfRow(qint64 row) const
{
    if (row < 0 || row >= m_liveCount)
        throw std::out_of_range("no such row among the live records");
    // Blocks without live records repeat the total of the next one, and the last block whose total
    // is not above row is the right one: with totals 0, 5, 5, 9, row 5 is in block 2.
    const auto after = std::upper_bound(m_liveBeforeBlock.begin(), m_liveBeforeBlock.end(), row);
    const std::size_t block = std::size_t(after - m_liveBeforeBlock.begin()) - 1;
    qint64 left = row - m_liveBeforeBlock[block];
    // Needs no end test, because the range check above guarantees that the row lies in this block.
    for (std::size_t w = block * kWordsPerBlock;; ++w) {
        const int live = bitCount(m_words[w]);
        if (left < live)
            return qint64(w) * kBits + nthSetBit(m_words[w], left);
        left -= live;
    }
}

bool LiveRecords::contains(qint64 index) const
{
    return index >= 0 && index < m_records
        && (m_words[std::size_t(index / kBits)] >> (index % kBits) & 1) != 0;
}

qint64 LiveRecords::rowOfIndex(qint64 index) const
{
    if (!contains(index))
        throw std::out_of_range("the record is not among the live records");
    const std::size_t word = std::size_t(index / kBits);
    const std::size_t block = word / kWordsPerBlock;
    qint64 row = m_liveBeforeBlock[block];
    for (std::size_t w = block * kWordsPerBlock; w < word; ++w)
        row += bitCount(m_words[w]);
    // Masks off the record's own bit and those above it: for bit 3 the mask is 7.
    const quint64 below = (quint64(1) << (index % kBits)) - 1;
    return row + bitCount(m_words[word] & below);
}

std::vector<qint64> LiveRecords::indices() const
{
    std::vector<qint64> all;
    all.reserve(std::size_t(m_liveCount));
    for (std::size_t w = 0; w < m_words.size(); ++w) {
        for (quint64 word = m_words[w]; word != 0; word &= word - 1)
            all.push_back(qint64(w) * kBits + __builtin_ctzll(word));
    }
    return all;
}

#pragma once

#include "AddressRecord.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

// How a record reads as a line of the archive list: its RecordNumber, then its fields, each
// after its separator. The list shows these lines, and typing in the list matches their start.
namespace ListLine {

QString of(const AddressRecord &record);

// Compares the start of the lines of raw records, as the list shows them, with a text in the
// code page, on the bytes, so that a search over the whole file decodes nothing.
class StartMatcher
{
public:
    using ByteTable = std::array<unsigned char, 256>;

    StartMatcher(QByteArray text, Qt::CaseSensitivity sensitivity);
    bool matches(const char *record) const;

private:
    QByteArray m_text;
    const ByteTable *m_shown = nullptr; // each byte as the comparison sees it
};

// Finds the lines of raw records that contain a text, as the list shows them, ignoring case and
// accents ("citta" finds "Città"), on the bytes: the search box goes over the whole file in one
// pass and decodes nothing.
class ContainsMatcher
{
public:
    explicit ContainsMatcher(const QString &text);
    bool matches(const char *record) const;
    // Appends first + i to found for each record i of count raw records lying one after the
    // other that is not deleted and whose line holds the text, in order: one sweep over the
    // bytes of many records at a time, so that the records lacking the text's rarest letter
    // (most of them) are never looked at one by one.
    void appendLiveMatches(const char *records, qint64 count, qint64 first,
                           std::vector<quint32> &found) const;
    // Whether every line this matcher finds is found by other too: its text holds other's.
    bool findsOnlyWhatIsFoundBy(const ContainsMatcher &other) const;
    // Each code-page byte as the search compares it: lower case, without its accent.
    static unsigned char folded(unsigned char byte);

private:
    QByteArray m_text; // folded
    bool m_possible = true; // false when the text holds a character no line can hold
    // A quick look at the record's bytes as they lie, before its line is made, for the text's
    // longest run without a blank: most records fail there.
    enum class Look { Lacks, MayHold, Holds };
    Look quickLook(const char *record) const;
    // Whether the record's bytes, as the quick look sees them, hold the run with its anchor at
    // anchorAt; sets accented when a byte above ASCII stood for one of its letters.
    bool runAt(const char *record, int anchorAt, bool &accented) const;
    Look lookAtRun(const char *record, int start, bool accented) const;
    bool matchesLine(const char *record) const;
    QByteArray m_run;
    QByteArray m_runOrAnyHigh; // 1 where an accented letter may stand for the run's
    int m_anchor = -1; // where in the run the look starts; -1: no quick look
};

} // namespace ListLine

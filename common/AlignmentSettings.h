#pragma once

#include <QString>

#include <array>

// The four print offsets as the boxes Edit1..Edit4 and the keys EDIT1..EDIT4 hold them: texts,
// never validated until a print turns them into numbers.
struct AlignmentSettings
{
    std::array<QString, 4> values; // Edit1 (addressee down), Edit2 (addressee right),
                                   // Edit3 (sender down), Edit4 (sender right)

    static AlignmentSettings resetValues()
    {
        return {{QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("20"),
                 QStringLiteral("20")}};
    }
    bool operator==(const AlignmentSettings &other) const { return values == other.values; }
};

#pragma once

#include <QStringView>

#include <optional>

// The integer value of a text box: a signed 32-bit number, leading spaces and one sign allowed,
// decimal digits, or hexadecimal digits after "$" or "0x". Empty text, any other character
// (trailing spaces included) or a value outside the 32-bit range gives nothing.
std::optional<qint32> integerValue(QStringView text);

// The same number written in decimal only: "$1F" and "0x1F" give nothing.
std::optional<qint32> decimalIntegerValue(QStringView text);

#pragma once
// Numbers as the accounting system shows them under Brazil's regional settings: decimal
// comma, no thousands separator.
#include <string>

#include "format/decimal.h"

namespace siga::format {

// An exact amount with its trailing zeros dropped: {-123450, 2} is "-1234,5", {1500, 3} is
// "1,5", {100, 2} is "1"; a zero is "0", never "-0".
std::string textoDecimalBrasileiro(const Decimal& d);

// A double with up to 15 significant digits: 0.25 is "0,25", 1.0/3 is "0,333333333333333".
std::string textoRealBrasileiro(double x);

}  // namespace siga::format

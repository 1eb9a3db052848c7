#pragma once
// Exact amount read from a NUMERIC/DECIMAL column: an integer of units of 10^-escala.
#include <cstdint>
#include <string>

namespace siga::format {

struct Decimal {
    std::int64_t valor = 0;  // scaled integer
    int escala = 0;          // digits after the decimal point (0 to 18)

    // Plain text with a "." decimal point and the column's own number of decimals: "-1234.50".
    std::string texto() const;
    double paraDouble() const;
    // Parses "-1234.5", "1234,50", "12"; false when the text is not a number.
    static bool deTexto(const std::string& texto, Decimal& resultado);
    friend bool operator==(const Decimal& a, const Decimal& b);
};

}  // namespace siga::format

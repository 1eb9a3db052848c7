/*
 * Formats amounts with Brazil's decimal comma: exact Decimals from their dot text, doubles through
 * printf.
 */
#include "format/texto_numero.h"

#include <cstdio>

namespace siga::format {

std::string textoDecimalBrasileiro(const Decimal& d) {
    std::string t = d.texto();
    std::size_t ponto = t.find('.');
    if (ponto == std::string::npos) return t;
    while (!t.empty() && t.back() == '0') t.pop_back();
    // A dot left last means no fraction remains: "1.00" becomes "1." and then "1"; otherwise the
    // dot becomes a comma.
    if (t.back() == '.') t.pop_back();
    else t[ponto] = ',';
    if (t == "-0") t = "0";
    return t;
}

std::string textoRealBrasileiro(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    std::string t = buf;
    for (char& c : t)
        if (c == '.') c = ',';
    return t;
}

}  // namespace siga::format

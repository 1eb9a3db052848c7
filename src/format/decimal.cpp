/*
 * Implements Decimal's conversions between its scaled integer and text, and its scale-independent
 * equality. texto() splits the digits of the magnitude escala places from the right, and
 * paraDouble() reads that text back as a double. deTexto builds the scaled integer digit by digit,
 * checking for overflow against the int64 range.
 */
#include "format/decimal.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "format/texto.h"

namespace siga::format {

namespace {

// |v| without overflow for INT64_MIN.
std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

std::string digitos(std::uint64_t v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string Decimal::texto() const {
    std::string d = digitos(magnitude(valor));
    std::string saida;
    if (valor < 0) saida.push_back('-');
    if (escala <= 0) {
        saida += d;
        // A negative scale means trailing zeros: valor 12 with escala -2 gives "1200", while zero
        // stays "0".
        if (valor != 0) saida.append(static_cast<std::size_t>(-escala), '0');
        return saida;
    }
    const auto casas = static_cast<std::size_t>(escala);
    // Pads with zeros so at least one digit precedes the point: valor 5 with escala 3 gives digits
    // "0005", then "0.005".
    if (d.size() <= casas) d.insert(0, casas + 1 - d.size(), '0');
    saida.append(d, 0, d.size() - casas);
    saida.push_back('.');
    saida.append(d, d.size() - casas, casas);
    return saida;
}

double Decimal::paraDouble() const {
    const std::string t = texto();
    double v = 0.0;
    // from_chars reads the "." text independently of the locale, and on failure leaves v at 0.0.
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

bool Decimal::deTexto(const std::string& texto, Decimal& resultado) {
    std::string_view s = aparaEspacos(texto);
    bool negativo = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negativo = s.front() == '-';
        s.remove_prefix(1);
    }
    // A negative number may reach 2^63, the magnitude of INT64_MIN; a positive one only INT64_MAX.
    const std::uint64_t limite =
        negativo ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                 : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    std::uint64_t v = 0;
    int casas = 0;
    int nDigitos = 0;
    bool separador = false;
    for (const char c : s) {
        // Either '.' or ',' may be the decimal point, but only once. There are no thousands
        // separators, so "1.234,5" is rejected.
        if (c == '.' || c == ',') {
            if (separador) return false;
            separador = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        const auto d = static_cast<std::uint64_t>(c - '0');
        // Rejects the digit before v*10+d would pass limite.
        if (v > (limite - d) / 10) return false;
        v = v * 10 + d;
        ++nDigitos;
        // More than 18 decimals is rejected, keeping escala within 0 to 18.
        if (separador && ++casas > 18) return false;
    }
    // An empty text, or a sign or separator alone, is not a number.
    if (nDigitos == 0) return false;
    // Negating as unsigned turns 2^63 into INT64_MIN without signed overflow.
    resultado.valor = negativo ? static_cast<std::int64_t>(std::uint64_t(0) - v)
                               : static_cast<std::int64_t>(v);
    resultado.escala = casas;
    return true;
}

bool operator==(const Decimal& a, const Decimal& b) {
    // Same value, whatever the scales: 1.5 == 1.50.
    if (a.escala == b.escala) return a.valor == b.valor;
    const Decimal& menor = a.escala < b.escala ? a : b;
    const Decimal& maior = a.escala < b.escala ? b : a;
    std::int64_t v = menor.valor;
    // Scales the lower-scale value up. For example, 1.5 (15, 1) against 1.50 (150, 2) gives 15*10
    // = 150, so they are equal.
    for (int i = menor.escala; i < maior.escala; ++i) {
        if (v > std::numeric_limits<std::int64_t>::max() / 10 ||
            v < std::numeric_limits<std::int64_t>::min() / 10)
            return false;  // out of int64 range at that scale: cannot equal the other
        v *= 10;
    }
    return v == maior.valor;
}

}  // namespace siga::format

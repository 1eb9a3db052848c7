/*
 * Decodes, encodes, validates, counts and slices UTF-8 text by code point. decodificaUtf8 is the
 * one decoder: every walker here tests for an ASCII byte first and otherwise advances by the
 * length it reports, which is 1 for an invalid byte. So a walk always makes progress and a
 * malformed byte counts as one character. The offsets the slicing helpers use always fall on a
 * character boundary or at the text's end.
 */
#include "format/utf8.h"

namespace siga::format {

namespace {

// Continuation bytes have the form 10xxxxxx (0x80 to 0xBF).
bool continuacao(unsigned char b) { return (b & 0xC0u) == 0x80u; }

}  // namespace

CaractereUtf8 decodificaUtf8(std::string_view texto, std::size_t pos) {
    CaractereUtf8 c;
    if (pos >= texto.size()) return c;
    const auto b0 = static_cast<unsigned char>(texto[pos]);
    const std::size_t resta = texto.size() - pos;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(texto[pos + i]); };

    // Defaults for the invalid case: the byte itself, one byte long, so each early return below
    // reports a one-byte invalid character.
    c.codigo = b0;
    c.bytes = 1;
    if (b0 < 0x80u) {
        c.valido = true;
        return c;
    }
    // C0 and C1 are left out because they could only spell U+0000 to U+007F in two bytes. Example:
    // C3 A7 gives (0x03 << 6) | 0x27 = U+00E7.
    if (b0 >= 0xC2u && b0 <= 0xDFu) {
        if (resta >= 2 && continuacao(byte(1))) {
            c.codigo = (char32_t(b0 & 0x1Fu) << 6) | char32_t(byte(1) & 0x3Fu);
            c.bytes = 2;
            c.valido = true;
        }
        return c;
    }
    if (b0 >= 0xE0u && b0 <= 0xEFu) {
        if (resta >= 3 && continuacao(byte(1)) && continuacao(byte(2))) {
            const unsigned char b1 = byte(1);
            // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
            if ((b0 == 0xE0u && b1 < 0xA0u) || (b0 == 0xEDu && b1 > 0x9Fu)) return c;
            // Example: E2 82 AC gives (0x2 << 12) | (0x02 << 6) | 0x2C = U+20AC.
            c.codigo = (char32_t(b0 & 0x0Fu) << 12) | (char32_t(b1 & 0x3Fu) << 6) |
                       char32_t(byte(2) & 0x3Fu);
            c.bytes = 3;
            c.valido = true;
        }
        return c;
    }
    if (b0 >= 0xF0u && b0 <= 0xF4u) {
        if (resta >= 4 && continuacao(byte(1)) && continuacao(byte(2)) && continuacao(byte(3))) {
            const unsigned char b1 = byte(1);
            // No overlong forms (F0 80..8F) and nothing above U+10FFFF (F4 90..BF).
            if ((b0 == 0xF0u && b1 < 0x90u) || (b0 == 0xF4u && b1 > 0x8Fu)) return c;
            c.codigo = (char32_t(b0 & 0x07u) << 18) | (char32_t(b1 & 0x3Fu) << 12) |
                       (char32_t(byte(2) & 0x3Fu) << 6) | char32_t(byte(3) & 0x3Fu);
            c.bytes = 4;
            c.valido = true;
        }
        return c;
    }
    return c;  // 80..C1, F5..FF: never a valid lead byte
}

void anexaUtf8(std::string& destino, char32_t codigo) {
    // Out-of-range values and surrogates become U+FFFD, so the output is always well-formed.
    if (codigo > 0x10FFFFu || (codigo >= 0xD800u && codigo <= 0xDFFFu)) codigo = 0xFFFDu;
    if (codigo < 0x80u) {
        destino.push_back(static_cast<char>(codigo));
    } else if (codigo < 0x800u) {
        destino.push_back(static_cast<char>(0xC0u | (codigo >> 6)));
        destino.push_back(static_cast<char>(0x80u | (codigo & 0x3Fu)));
    } else if (codigo < 0x10000u) {
        destino.push_back(static_cast<char>(0xE0u | (codigo >> 12)));
        destino.push_back(static_cast<char>(0x80u | ((codigo >> 6) & 0x3Fu)));
        destino.push_back(static_cast<char>(0x80u | (codigo & 0x3Fu)));
    } else {
        destino.push_back(static_cast<char>(0xF0u | (codigo >> 18)));
        destino.push_back(static_cast<char>(0x80u | ((codigo >> 12) & 0x3Fu)));
        destino.push_back(static_cast<char>(0x80u | ((codigo >> 6) & 0x3Fu)));
        destino.push_back(static_cast<char>(0x80u | (codigo & 0x3Fu)));
    }
}

// Only a non-ASCII byte needs the decoder; the first invalid sequence ends the check.
bool utf8Valido(std::string_view texto) {
    std::size_t pos = 0;
    while (pos < texto.size()) {
        if (static_cast<unsigned char>(texto[pos]) < 0x80u) {
            ++pos;
            continue;
        }
        const CaractereUtf8 c = decodificaUtf8(texto, pos);
        if (!c.valido) return false;
        pos += c.bytes;
    }
    return true;
}

std::size_t comprimento(std::string_view texto) {
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < texto.size()) {
        if (static_cast<unsigned char>(texto[pos]) < 0x80u)
            ++pos;
        else
            pos += decodificaUtf8(texto, pos).bytes;
        ++n;
    }
    return n;
}

// Stops at the end of the text, so the offset never exceeds texto.size() even for a large n.
std::size_t deslocamentoCaractere(std::string_view texto, std::size_t n) {
    std::size_t pos = 0;
    while (n > 0 && pos < texto.size()) {
        if (static_cast<unsigned char>(texto[pos]) < 0x80u)
            ++pos;
        else
            pos += decodificaUtf8(texto, pos).bytes;
        --n;
    }
    return pos;
}

std::string_view primeirosCaracteres(std::string_view texto, std::size_t n) {
    return texto.substr(0, deslocamentoCaractere(texto, n));
}

// Example: "ação" has four characters in six bytes; n = 2 skips two characters to byte 3 and
// returns "ão".
std::string_view ultimosCaracteres(std::string_view texto, std::size_t n) {
    const std::size_t total = comprimento(texto);
    if (n >= total) return texto;
    return texto.substr(deslocamentoCaractere(texto, total - n));
}

std::string_view subtexto(std::string_view texto, std::size_t inicio, std::size_t n) {
    // An inicio past the end gives offset texto.size(), so the result is empty.
    const std::string_view resto = texto.substr(deslocamentoCaractere(texto, inicio));
    return primeirosCaracteres(resto, n);
}

}  // namespace siga::format

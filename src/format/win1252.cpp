/*
 * Converts between UTF-8 and Windows-1252. Only bytes 80 to 9F need the table; every other byte is
 * its own code point. The UTF-8 side walks with decodificaUtf8, so an invalid byte is consumed
 * alone.
 */
#include "format/win1252.h"

namespace siga::format {

namespace {

// Code points of the bytes 0x80 to 0x9F.
constexpr char32_t kFaixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char32_t win1252ParaCodigo(unsigned char byte) {
    if (byte >= 0x80u && byte <= 0x9Fu) return kFaixa80[byte - 0x80u];
    return byte;
}

// Bytes 00 to 7F and A0 to FF are their own code points; anything else is found by a linear search
// of the 32-entry table, whose index i gives the byte 0x80 + i.
bool codigoParaWin1252(char32_t codigo, unsigned char& byte) {
    if (codigo < 0x80u || (codigo >= 0xA0u && codigo <= 0xFFu)) {
        byte = static_cast<unsigned char>(codigo);
        return true;
    }
    for (unsigned i = 0; i < 32; ++i) {
        if (kFaixa80[i] == codigo) {
            byte = static_cast<unsigned char>(0x80u + i);
            return true;
        }
    }
    return false;
}

std::string utf8ParaWin1252(std::string_view utf8) {
    std::string saida;
    saida.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[pos]);
        if (b < 0x80u) {
            saida.push_back(static_cast<char>(b));
            ++pos;
            continue;
        }
        const CaractereUtf8 c = decodificaUtf8(utf8, pos);
        // "?" is the default: for an invalid byte decodificaUtf8 reports one byte, so only that
        // byte is replaced.
        unsigned char convertido = '?';
        if (c.valido && !codigoParaWin1252(c.codigo, convertido)) convertido = '?';
        saida.push_back(static_cast<char>(convertido));
        pos += c.bytes;
    }
    return saida;
}

std::string win1252ParaUtf8(std::string_view win1252) {
    std::string saida;
    // Non-ASCII bytes grow to two or three UTF-8 bytes; the extra quarter is only an estimate.
    saida.reserve(win1252.size() + win1252.size() / 4);
    for (const char ch : win1252) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80u)
            saida.push_back(ch);
        else
            anexaUtf8(saida, win1252ParaCodigo(b));
    }
    return saida;
}

bool representavelWin1252(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80u) {
            ++pos;
            continue;
        }
        const CaractereUtf8 c = decodificaUtf8(utf8, pos);
        unsigned char byte = 0;
        // Stops at the first invalid byte or unmappable character.
        if (!c.valido || !codigoParaWin1252(c.codigo, byte)) return false;
        pos += c.bytes;
    }
    return true;
}

}  // namespace siga::format

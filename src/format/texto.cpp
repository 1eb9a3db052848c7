#include "format/texto.h"

#include "format/utf8.h"

namespace siga::format {

namespace {

template <typename Branco>
std::string_view aparaCom(std::string_view texto, Branco branco) {
    while (!texto.empty() && branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && branco(texto.back())) texto.remove_suffix(1);
    return texto;
}

char maiusculaAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Lower case of one code point, for the letters the accounting data uses: ASCII,
// Latin-1 and Latin Extended-A (which holds Š, Ž, Œ and Ÿ of Windows-1252).
char32_t minusculaLatina(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // À-Þ, except ×
    if (c < 0x100 || c > 0x17F) return c;
    if (c == 0x130) return U'i';                      // İ
    if (c == 0x178) return 0xFF;                      // Ÿ
    if (c == 0x17F) return U's';                      // ſ
    if (c == 0x131 || c == 0x138 || c == 0x149) return c;  // no case pair
    // Pairs start on an even code point up to U+0137 and from U+014A to U+0177; on an
    // odd one from U+0139 to U+0148 and from U+0179 to U+017E.
    const bool paresImpares = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool maiuscula = paresImpares ? (c % 2 == 1) : (c % 2 == 0);
    return maiuscula ? c + 1 : c;
}

char32_t maiusculaLatina(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // Latin-1: à..þ, except the division sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;  // ÿ
    // Latin Extended-A: letter pairs, capital first, in two runs of each parity.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2) ? c : c - 1;
    return c;
}

}  // namespace

std::string_view apara(std::string_view texto) {
    return aparaCom(texto, [](char c) { return static_cast<unsigned char>(c) <= 0x20u; });
}

std::string_view aparaBrancos(std::string_view texto) {
    return aparaCom(texto, [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; });
}

bool brancoXml(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view aparaBrancosXml(std::string_view texto) { return aparaCom(texto, brancoXml); }

std::string_view aparaEspacos(std::string_view texto) {
    return aparaCom(texto, [](char c) { return c == ' '; });
}

std::string_view semEspacosFinais(std::string_view texto) {
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    return texto;
}

bool igualSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (maiusculaAscii(a[i]) != maiusculaAscii(b[i])) return false;
    return true;
}

char minusculaAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string maiusculasAscii(std::string_view texto) {
    std::string r(texto);
    for (char& c : r) c = maiusculaAscii(c);
    return r;
}

std::string dobrarCaixa(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const auto c = decodificaUtf8(texto, i);
        if (!c.valido)
            saida += texto[i];
        else if (c.bytes == 1)
            saida += static_cast<char>(minusculaLatina(c.codigo));
        else
            anexaUtf8(saida, minusculaLatina(c.codigo));
        i += c.bytes;
    }
    return saida;
}

std::string maiusculasLatinas(std::string_view texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto c = decodificaUtf8(texto, i);
        if (c.valido)
            anexaUtf8(resultado, maiusculaLatina(c.codigo));
        else
            resultado.append(texto.substr(i, c.bytes));
        i += c.bytes ? c.bytes : 1;
    }
    return resultado;
}

}  // namespace siga::format

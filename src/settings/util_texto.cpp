/*
 * ASCII-only text helpers for settings values: a case-insensitive comparison, an upper-case copy,
 * and a blank trim. Case folding maps only 'a'–'z' to capitals, so bytes outside that range, such
 * as UTF-8 multibyte sequences, are compared and copied unchanged.
 */
#include "settings/util_texto.h"

namespace siga::settings {

namespace {
char maiuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// Newlines and carriage returns are not blanks here, so aparaBrancos leaves them in place.
bool branco(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
}  // namespace

bool igualSemCaixa(std::string_view a, std::string_view b) {
    // Texts of different lengths never compare equal, even when they differ only by blanks.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (maiuscula(a[i]) != maiuscula(b[i])) return false;
    return true;
}

std::string maiusculas(std::string_view texto) {
    std::string r(texto);
    for (char& c : r) c = maiuscula(c);
    return r;
}

// Returns a view into the caller's text with no copy, so the result is only valid while that text
// lives.
std::string_view aparaBrancos(std::string_view texto) {
    while (!texto.empty() && branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && branco(texto.back())) texto.remove_suffix(1);
    return texto;
}

}  // namespace siga::settings

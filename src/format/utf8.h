#pragma once
// UTF-8 helpers. A "character" is one Unicode code point; a byte that does not
// start a well-formed UTF-8 sequence (a stray continuation byte, a truncated or
// overlong sequence, an encoded surrogate, a value above U+10FFFF) counts as one
// character of its own and is copied through unchanged by every helper here.
#include <cstddef>
#include <string>
#include <string_view>

namespace siga::format {

// One decoded character of a UTF-8 text.
struct CaractereUtf8 {
    char32_t codigo = 0;      // the code point; for an invalid byte, the byte value
    std::size_t bytes = 0;    // bytes it takes in the text (1 to 4; 0 at the end)
    bool valido = false;      // false for an invalid byte (then bytes == 1)
};

// Decodes the character starting at byte `pos` (pos < texto.size()).
CaractereUtf8 decodificaUtf8(std::string_view texto, std::size_t pos);

// Appends the UTF-8 encoding of a code point (U+0000 to U+10FFFF, no surrogates;
// anything else is appended as U+FFFD).
void anexaUtf8(std::string& destino, char32_t codigo);

// True when the text is well-formed UTF-8.
bool utf8Valido(std::string_view texto);

// Number of characters (code points; each invalid byte counts as one).
std::size_t comprimento(std::string_view texto);

// Byte offset where character number `n` (0-based) starts; texto.size() when the
// text has n characters or fewer.
std::size_t deslocamentoCaractere(std::string_view texto, std::size_t n);

// The first n characters (all of the text when it is shorter).
std::string_view primeirosCaracteres(std::string_view texto, std::size_t n);

// The last n characters (all of the text when it is shorter).
std::string_view ultimosCaracteres(std::string_view texto, std::size_t n);

// n characters starting at character `inicio` (0-based), as far as the text goes.
std::string_view subtexto(std::string_view texto, std::size_t inicio, std::size_t n);

}  // namespace siga::format

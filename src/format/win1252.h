#pragma once
// Windows-1252 codec: court files and the WIN1252 database connection.
//
// Bytes 00-7F and A0-FF are U+0000-U+007F and U+00A0-U+00FF. Bytes 80-9F follow the
// Windows cp1252 table (0x80 is €, 0x99 is ™, ...); the five bytes that table leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081, U+008D, U+008F, U+0090,
// U+009D and back, as Windows does, so any byte string round-trips.
#include <cstddef>
#include <string>
#include <string_view>

#include "format/utf8.h"

namespace siga::format {

// UTF-8 to Windows-1252. A character cp1252 cannot hold becomes "?", and so does
// each byte of the input that is not well-formed UTF-8.
std::string utf8ParaWin1252(std::string_view utf8);

// Windows-1252 to UTF-8. Every byte has a character, so the result is always valid UTF-8.
std::string win1252ParaUtf8(std::string_view win1252);

// True when the text is well-formed UTF-8 and every character has a cp1252 byte.
bool representavelWin1252(std::string_view utf8);

// The cp1252 byte of a code point; false when cp1252 has no byte for it.
bool codigoParaWin1252(char32_t codigo, unsigned char& byte);

// The code point of a cp1252 byte.
char32_t win1252ParaCodigo(unsigned char byte);

}  // namespace siga::format

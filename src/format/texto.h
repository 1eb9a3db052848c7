#pragma once
// Text helpers every layer shares: trimming, and comparing or changing letter case.
//
// The trims differ on purpose: each removes the characters its source treats as
// blank (Delphi's Trim for values from the accounting data, INI blanks for settings
// files, XML white space for data packets, trailing spaces for CHAR keys). Each
// returns a view into its argument. Nothing here depends on the locale.
#include <string>
#include <string_view>

namespace siga::format {

// Delphi's Trim: the text without the characters up to U+0020 (spaces and control
// characters) at both ends.
std::string_view apara(std::string_view texto);

// The text without blanks (space, tab, vertical tab, form feed) at both ends; carriage
// returns and line feeds stay.
std::string_view aparaBrancos(std::string_view texto);

// XML white space: space, tab, carriage return, line feed.
bool brancoXml(char c);

// The text without XML white space at both ends.
std::string_view aparaBrancosXml(std::string_view texto);

// The text without spaces (U+0020 only) at both ends.
std::string_view aparaEspacos(std::string_view texto);

// The text without the spaces (U+0020 only) at its end: CHAR keys compare as the
// database compares them, where trailing spaces do not count.
std::string_view semEspacosFinais(std::string_view texto);

// Equal texts when A-Z and a-z are taken as the same letter; every other byte must match
// exactly. For names and keywords, which are ASCII.
bool igualSemCaixa(std::string_view a, std::string_view b);

// A-Z to a-z; any other byte unchanged.
char minusculaAscii(char c);

// The text with a-z turned to A-Z; every other byte unchanged (UTF-8 sequences never
// contain ASCII bytes, so accented letters pass through whole).
std::string maiusculasAscii(std::string_view texto);

// The text with letter case folded, for comparing keys: A-Z and the accented Latin
// letters of Latin-1 and Latin Extended-A (Á, Ç, Õ, Ÿ, Š ...) become lower case;
// everything else stays, a byte that is not UTF-8 included.
std::string dobrarCaixa(std::string_view texto);

// Upper case of a UTF-8 text for searches: ASCII and the Latin letters with accents
// ("ção" becomes "ÇÃO"); every other character is kept, a byte that is not UTF-8
// included.
std::string maiusculasLatinas(std::string_view texto);

}  // namespace siga::format

#pragma once
// Field encoders and text helpers under the names the court layouts use.
//
// Every text is UTF-8. Every width and count is in characters (Unicode code points),
// never bytes; a byte that is not well-formed UTF-8 counts as one character and is
// carried through unchanged. No function here throws for any text input.
#include <string>
#include <string_view>

#include "format/data.h"
#include "format/decimal.h"
#include "format/texto.h"

namespace siga::format {

// The first `largura` characters of the text, filled with spaces on the right to
// exactly `largura` characters. Nothing else changes. A width below 1 gives "".
std::string FORMATA_TEXTO(int largura, std::string_view texto);

// The first `largura` characters of the text; a shorter text is right-aligned with
// spaces in front.
std::string ESPACOS_ESQUERDA(int largura, std::string_view texto);

// The digits 0-9 of the text read as a number without leading zeros (007 -> 7,
// 000 -> 0), then ESPACOS_ESQUERDA(largura, ...); no digits: `largura` spaces.
// A run of more than 15 digits is kept exactly (leading zeros dropped), not rounded
// to a double's 15 significant digits.
std::string FORMATA_NUMERO(std::string_view texto, int largura);

// The digits 0-9 of the text, zero-filled on the left, then the rightmost `largura`.
std::string ZEROS_ESQUERDA(std::string_view texto, int largura);

// Fixed-point text with exactly `casas` decimals after "," (Brazilian settings), no
// thousands separator, "-" in front of a negative value (never of a result that is
// zero). `casas` is taken within 0 to 18.
// The double overload starts from the shortest decimal text that reads back as the
// same double (so 1234567.891 is taken as 1234567.891, not as its binary expansion)
// and rounds that half away from zero; NaN and infinities give "NAN", "INF", "-INF".
std::string VALOR_TEXTO(int casas, double valor);
// Exact: never passes through binary floating point. A column with more decimals than
// asked is rounded half away from zero; one with fewer is filled with zeros.
std::string VALOR_TEXTO(int casas, const Decimal& valor);

// Removes ".", "," and " "; a leading "-" gives "0" followed by ZEROS_ESQUERDA of the
// rest with width minus 1, otherwise ZEROS_ESQUERDA of the width.
std::string FORMATA_VALOR(std::string_view texto, int largura);

// "ddmmyyyy"; "" for the zero date (no date, or 30/12/1899) and for a date that is
// not a real calendar date.
std::string FORMATA_DATA(const Data& data);

// "NNNN/YY" for a process number: the number part (text before the first separator,
// or the whole text when the separator does not occur) through ZEROS_ESQUERDA(.., 4),
// then "/", then the last two characters of the text trimmed of spaces, or when the
// separator does not occur the third and fourth characters of `exercicio` (the
// exercise year, e.g. "2012" -> "12"). A blank text gives "".
std::string FORMATA_NUMERO_ANO(std::string_view texto, std::string_view separador,
                               std::string_view exercicio);

// The characters 0-9 of the text, in order.
std::string SO_NUMEROS(std::string_view texto);

// The text without carriage returns and line feeds.
std::string TIRA_ENTER(std::string_view texto);

// Accented Latin letters of the accent table replaced by their plain letters.
std::string TIRA_ACENTOS(std::string_view texto);

// Removes ' " \ / CR and "-", halves runs of spaces in one pass, TIRA_ACENTOS,
// upper-cases a-z, trims spaces and control characters (code points up to U+0020)
// from both ends. Line feeds inside the text stay.
std::string LIMPA_TEXTO(std::string_view texto);

// True for the empty text and for a text whose first 255 characters are all spaces.
bool EM_BRANCO(std::string_view texto);

// CPF (11 digits) or CNPJ (14 digits) check digits, after SO_NUMEROS.
bool VALIDA_CPF_CNPJ(std::string_view texto);

// False for the zero date; otherwise true for a real date of years 1 to 9999.
bool DATA_VALIDA(const Data& data);

// Day number of the month's last day (28 to 31); 0 for a month outside 1 to 12.
int ULTIMO_DIA_MES(int mes, int ano);

}  // namespace siga::format

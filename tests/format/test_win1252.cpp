// Windows-1252 codec and UTF-8 helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "format/utf8.h"
#include "format/win1252.h"

using namespace siga::format;

namespace {

// The cp1252 table for 0x80-0x9F, typed by hand from the published code page.
struct Linha {
    // The cp1252 byte under test.
    unsigned char byte;
    // The UTF-8 text that the byte must decode to, and that must encode back to it.
    const char* utf8;
};
// Five bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) have no printable character, so they map to the C1
// control of the same number, written as C2 plus the byte. This lets every byte round-trip.
const Linha kFaixa80[32] = {
    {0x80, "€"}, {0x81, "\xC2\x81"}, {0x82, "‚"}, {0x83, "ƒ"},
    {0x84, "„"}, {0x85, "…"}, {0x86, "†"}, {0x87, "‡"},
    {0x88, "ˆ"}, {0x89, "‰"}, {0x8A, "Š"}, {0x8B, "‹"},
    {0x8C, "Œ"}, {0x8D, "\xC2\x8D"}, {0x8E, "Ž"}, {0x8F, "\xC2\x8F"},
    {0x90, "\xC2\x90"}, {0x91, "‘"}, {0x92, "’"}, {0x93, "“"},
    {0x94, "”"}, {0x95, "•"}, {0x96, "–"}, {0x97, "—"},
    {0x98, "˜"}, {0x99, "™"}, {0x9A, "š"}, {0x9B, "›"},
    {0x9C, "œ"}, {0x9D, "\xC2\x9D"}, {0x9E, "ž"}, {0x9F, "Ÿ"},
};

// Builds a one-byte string from a raw value; the cast keeps bytes above 0x7F intact even where
// char is signed.
std::string b(unsigned char c) { return std::string(1, static_cast<char>(c)); }

}  // namespace

// Each of the 32 rows is checked both ways: decode, encode, and that the text counts as
// representable.
TEST(Win1252, Faixa80a9FNosDoisSentidos) {
    for (const auto& l : kFaixa80) {
        SCOPED_TRACE(static_cast<int>(l.byte));
        EXPECT_EQ(win1252ParaUtf8(b(l.byte)), l.utf8);
        EXPECT_EQ(utf8ParaWin1252(l.utf8), b(l.byte));
        EXPECT_TRUE(representavelWin1252(l.utf8));
    }
}

// Below 0x80 and from 0xA0 up, the cp1252 byte equals the code point, so one table serves both
// directions. The NUL row is built with an explicit length of 3 so the embedded zero is kept.
TEST(Win1252, Latin1EAscii) {
    const std::pair<std::string, std::string> casos[] = {
        {"", ""},
        {"ABC xyz 019 ~\t\r\n", "ABC xyz 019 ~\t\r\n"},
        {"São João", "S\xE3o Jo\xE3o"},
        {"AÇÃO", "A\xC7\xC3O"},
        {"nº 1ª °C", "n\xBA 1\xAA \xB0" "C"},
        {"\xC2\xA0¡ÿ", "\xA0\xA1\xFF"},
        {"ÀÉÍÓÚ àéíóú", "\xC0\xC9\xCD\xD3\xDA \xE0\xE9\xED\xF3\xFA"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [utf8, cp1252] : casos) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(utf8ParaWin1252(utf8), cp1252);
        EXPECT_EQ(win1252ParaUtf8(cp1252), utf8);
    }
}

TEST(Win1252, CaractereForaDoCp1252ViraInterrogacao) {
    const std::pair<std::string, std::string> casos[] = {
        {"中", "?"},
        {"a😀b", "a?b"},            // a 4-byte character is one "?"
        {"Ā", "?"},                 // U+0100
        {"\xC2\x80", "?"},          // U+0080: byte 0x80 is the euro sign, not U+0080
        {"\xC2\x9F", "?"},          // U+009F: byte 0x9F is Ÿ
        {"\xC2\x81", "\x81"},       // U+0081: the undefined byte round-trips
        {"€100 – “ok”", "\x80" "100 \x96 \x93ok\x94"},
        {"ŁódŹ", "?\xF3" "d?"},
        {"\xEF\xBB\xBF" "x", "?x"}, // byte order mark
        // Bytes that are not UTF-8: one "?" each.
        {"\xFF", "?"},
        {"a\xC3", "a?"},            // truncated two-byte sequence
        {"\xE2\x82", "??"},         // truncated euro sign: two bytes, two characters
        {"\xC0\xAF", "??"},         // overlong "/"
        {"\xED\xA0\x80", "???"},    // encoded surrogate
        {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\x80x", "?x"},            // stray continuation byte
    };
    for (const auto& [utf8, cp1252] : casos) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(utf8ParaWin1252(utf8), cp1252);
    }
}

// Decoding all 256 bytes gives valid UTF-8 of exactly 256 characters, and encoding it back returns
// the same bytes, so no byte value is lost or merged with another.
TEST(Win1252, TodosOsBytesVoltamIguais) {
    std::string todos;
    for (int i = 0; i < 256; ++i) todos.push_back(static_cast<char>(i));
    const std::string utf8 = win1252ParaUtf8(todos);
    EXPECT_TRUE(utf8Valido(utf8));
    EXPECT_EQ(comprimento(utf8), 256u);
    EXPECT_TRUE(representavelWin1252(utf8));
    EXPECT_EQ(utf8ParaWin1252(utf8), todos);
}

// "\xC2\x80" is valid UTF-8 but is still refused, because U+0080 has no byte of its own in cp1252.
TEST(Win1252, Representavel) {
    EXPECT_TRUE(representavelWin1252(""));
    EXPECT_TRUE(representavelWin1252("Ação € ™ ÿ"));
    EXPECT_FALSE(representavelWin1252("中"));
    EXPECT_FALSE(representavelWin1252("ok 😀"));
    EXPECT_FALSE(representavelWin1252("\xC2\x80"));
    EXPECT_FALSE(representavelWin1252("\xFF"));  // not UTF-8
}

// Overlong forms, surrogates in the range U+D800 to U+DFFF, code points above U+10FFFF and lead
// bytes from F5 up are all rejected.
TEST(Win1252, Utf8Valido) {
    const std::pair<std::string, bool> casos[] = {
        {"", true},
        {"abc", true},
        {"ação €😀", true},
        {"\xEF\xBF\xBF", true},        // U+FFFF
        {"\xF4\x8F\xBF\xBF", true},    // U+10FFFF
        {"\xFF", false},
        {"\xC3", false},
        {"\xC3(", false},
        {"\xC1\xBF", false},           // overlong
        {"\xE0\x9F\xBF", false},       // overlong
        {"\xF0\x8F\xBF\xBF", false},   // overlong
        {"\xED\xBF\xBF", false},       // surrogate
        {"\xF4\x90\x80\x80", false},   // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(utf8Valido(texto), esperado);
    }
}

// A valid sequence counts as one character. Each byte of an invalid or truncated sequence counts
// as one on its own, so "\xE2\x82" is 2.
TEST(Win1252, ComprimentoEmCaracteres) {
    const std::pair<std::string, std::size_t> casos[] = {
        {"", 0}, {"abc", 3}, {"ação", 4}, {"€", 1}, {"😀", 1},
        {"\xFF\xFE", 2}, {"\xE2\x82", 2}, {"a\xC3", 2}, {"\xED\xA0\x80", 3},
    };
    for (const auto& [texto, n] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(comprimento(texto), n);
    }
}

TEST(Win1252, RecortesUtf8) {
    EXPECT_EQ(primeirosCaracteres("ação", 2), "aç");
    EXPECT_EQ(primeirosCaracteres("ação", 10), "ação");
    EXPECT_EQ(primeirosCaracteres("ação", 0), "");
    EXPECT_EQ(primeirosCaracteres("\xFF" "ç\xC3", 3), "\xFF" "ç\xC3");
    EXPECT_EQ(ultimosCaracteres("ação", 2), "ão");
    EXPECT_EQ(ultimosCaracteres("ação", 9), "ação");
    // The truncated euro sign is two one-byte characters, so the last character is the lone
    // "\x82".
    EXPECT_EQ(ultimosCaracteres("ab\xE2\x82", 1), "\x82");
    // The start is zero-based: position 2 of "2012" is the "1", and a start past the end gives "".
    EXPECT_EQ(subtexto("2012", 2, 2), "12");
    EXPECT_EQ(subtexto("çãõé", 1, 2), "ãõ");
    EXPECT_EQ(subtexto("ab", 5, 2), "");
    // Returns the byte offset of character 1, which is 2 because ç takes two bytes.
    EXPECT_EQ(deslocamentoCaractere("çb", 1), 2u);

    std::string s;
    anexaUtf8(s, U'A');
    anexaUtf8(s, 0xE7);
    anexaUtf8(s, 0x20AC);
    anexaUtf8(s, 0x1F600);
    // A surrogate cannot be encoded, so U+FFFD (EF BF BD) is appended in its place.
    anexaUtf8(s, 0xD800);  // surrogate: U+FFFD
    EXPECT_EQ(s, "Aç€😀\xEF\xBF\xBD");

    const CaractereUtf8 c = decodificaUtf8("€", 0);
    EXPECT_TRUE(c.valido);
    EXPECT_EQ(c.codigo, 0x20ACu);
    EXPECT_EQ(c.bytes, 3u);
}

// The same generator as in the encoder tests, with a different seed. Each round makes 0 to 23
// bytes, each being the top 8 bits of the 32-bit state. Any string must encode to one byte per
// character, and any bytes must survive a cp1252 decode and re-encode unchanged.
TEST(Win1252, BytesQuaisquerUmBytePorCaractere) {
    std::uint32_t semente = 987;
    auto proximo = [&semente] {
        semente = semente * 1664525u + 1013904223u;
        return semente >> 24;
    };
    for (int rodada = 0; rodada < 2000; ++rodada) {
        std::string s;
        const int n = static_cast<int>(proximo() % 24);
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(proximo()));
        SCOPED_TRACE(rodada);
        EXPECT_EQ(utf8ParaWin1252(s).size(), comprimento(s));
        EXPECT_TRUE(utf8Valido(win1252ParaUtf8(s)));
        EXPECT_EQ(utf8ParaWin1252(win1252ParaUtf8(s)), s);
    }
}

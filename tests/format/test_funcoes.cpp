// Text encoders and helpers: FORMATA_TEXTO, ESPACOS_ESQUERDA,
// FORMATA_NUMERO, ZEROS_ESQUERDA, FORMATA_NUMERO_ANO, SO_NUMEROS, TIRA_ENTER,
// TIRA_ACENTOS, LIMPA_TEXTO, EM_BRANCO. Expectations written by hand from the rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "format/funcoes.h"
#include "format/utf8.h"

using namespace siga::format;

namespace {

struct CasoLargura {
    int largura;
    std::string entrada;
    std::string esperado;
};

std::string espacos(std::size_t n) { return std::string(n, ' '); }

}  // namespace

TEST(FormatoTexto, FormataTexto) {
    const CasoLargura casos[] = {
        {4, "ABCDEF", "ABCD"},          // cut on the right
        {4, "AB", "AB  "},              // filled on the right
        {3, "", "   "},                 // empty text
        {0, "abc", ""},
        {-2, "abc", ""},
        {3, "abc", "abc"},
        {3, "a\tb", "a\tb"},            // control characters pass through
        {5, "São", "São  "},            // ã is one character: 3 + 2 spaces
        {4, "ação!", "ação"},           // cut after four characters, not four bytes
        {2, "çãx", "çã"},
        {2, "€x€", "€x"},
        {3, "😀ab😀", "😀ab"},          // a 4-byte character counts once
        {6, "Ação", "Ação  "},
        {3, "\xFF" "ab\x80" "c", "\xFF" "ab"},  // invalid bytes: one character each
        {4, "\xC3", "\xC3   "},         // truncated sequence: one character
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada + " / " + std::to_string(c.largura));
        const std::string r = FORMATA_TEXTO(c.largura, c.entrada);
        EXPECT_EQ(r, c.esperado);
        EXPECT_EQ(comprimento(r), static_cast<std::size_t>(c.largura > 0 ? c.largura : 0));
    }
}

TEST(FormatoTexto, EspacosEsquerda) {
    const CasoLargura casos[] = {
        {5, "ab", "   ab"},
        {2, "abcd", "ab"},      // leftmost characters of a long text
        {3, "abc", "abc"},
        {3, "", "   "},
        {0, "abc", ""},
        {4, "ção", " ção"},     // three characters, one space in front
        {2, "ção", "çã"},
        {4, "000", " 000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada + " / " + std::to_string(c.largura));
        EXPECT_EQ(ESPACOS_ESQUERDA(c.largura, c.entrada), c.esperado);
    }
}

TEST(FormatoTexto, FormataNumero) {
    const CasoLargura casos[] = {
        {6, "00123", "   123"},     // leading zeros dropped, right-aligned
        {4, "123456", "1234"},      // leftmost kept
        {4, "abc", "    "},         // no digits -> spaces
        {2, "0", " 0"},             // documented example
        {3, "000", "  0"},
        {3, "007", "  7"},
        {8, "12.345-6", "  123456"},// separators and sign vanish
        {3, "-5", "  5"},
        {4, "", "    "},
        {2, "9", " 9"},
        {5, "nº 4, 5ª", "   45"},   // º and ª are not digits
        // More than 15 digits are kept exactly (left to the implementer).
        {20, "00012345678901234567890", "12345678901234567890"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada + " / " + std::to_string(c.largura));
        EXPECT_EQ(FORMATA_NUMERO(c.entrada, c.largura), c.esperado);
    }
}

TEST(FormatoTexto, ZerosEsquerda) {
    const CasoLargura casos[] = {
        {4, "123456", "3456"},      // rightmost kept
        {2, "", "00"},              // documented example
        {2, "A-7", "07"},           // documented example
        {4, "12/2012", "2012"},     // documented example
        {1, "5", "5"},
        {6, "12.3", "000123"},
        {3, "ção9", "009"},
        {0, "123", ""},
        {-1, "123", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada + " / " + std::to_string(c.largura));
        EXPECT_EQ(ZEROS_ESQUERDA(c.entrada, c.largura), c.esperado);
    }
    EXPECT_EQ(ZEROS_ESQUERDA("1", 255), std::string(254, '0') + "1");
}

TEST(FormatoTexto, FormataNumeroAno) {
    struct Caso {
        std::string texto, separador, exercicio, esperado;
    };
    const Caso casos[] = {
        {"15/2012", "/", "2012", "0015/12"},    // documented example
        {"3", "/", "2012", "0003/12"},          // year of the exercise
        {"12345/11", "/", "2012", "2345/11"},   // rightmost four digits
        {"   ", "/", "2012", ""},               // blank text
        {"", "/", "2012", ""},
        {"7", "/", "2013", "0007/13"},
        {"A15/ 9", "/", "2012", "0015/9"},      // last two characters " 9", trimmed
        {"15/2012 ", "/", "2012", "0015/2"},    // last two of the whole text: "2 "
        {"1/2/2011", "/", "2012", "0001/11"},   // number part ends at the first "/"
        {"ção/12", "/", "2012", "0000/12"},
        {"42", "", "2012", "0042/12"},          // an empty separator never occurs
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("[" + c.texto + "]");
        EXPECT_EQ(FORMATA_NUMERO_ANO(c.texto, c.separador, c.exercicio), c.esperado);
    }
}

TEST(FormatoTexto, SoNumeros) {
    EXPECT_EQ(SO_NUMEROS("a1b2-3"), "123");
    EXPECT_EQ(SO_NUMEROS("529.982.247-25"), "52998224725");
    EXPECT_EQ(SO_NUMEROS(""), "");
    EXPECT_EQ(SO_NUMEROS("sem dígitos"), "");
    EXPECT_EQ(SO_NUMEROS("\xFF" "1\xC3" "2"), "12");
}

TEST(FormatoTexto, TiraEnter) {
    EXPECT_EQ(TIRA_ENTER("ab\r\ncd"), "abcd");  // documented example
    EXPECT_EQ(TIRA_ENTER("\n"), "");
    EXPECT_EQ(TIRA_ENTER("a\rb\nc\r\n"), "abc");
    EXPECT_EQ(TIRA_ENTER("linha única"), "linha única");
}

TEST(FormatoTexto, TiraAcentos) {
    const std::pair<std::string, std::string> casos[] = {
        {"áâãàäå", "aaaaaa"},
        {"ÁÂÃÀÄÅ", "AAAAAA"},
        {"éêèë", "eeee"},
        {"ÉÊÈË", "EEEE"},
        {"íîìï", "iiii"},
        {"ÍÎÌÏ", "IIII"},
        {"óôõòö", "ooooo"},
        {"ÓÔÕÒÖ", "OOOOO"},
        {"úûùü", "uuuu"},
        {"ÚÛÙÜ", "UUUU"},
        {"ç", "c"},
        {"Ç", "C"},
        {"ñ", "n"},
        {"Ñ", "N"},
        {"ýÿ", "yy"},
        {"Ý", "Y"},
        {"São João da Conceição", "Sao Joao da Conceicao"},
        // Not in the table: unchanged.
        {"º ª ° æ Æ ø Ø ß Ÿ ð Þ ×", "º ª ° æ Æ ø Ø ß Ÿ ð Þ ×"},
        {"€ “x” 中", "€ “x” 中"},
        {"\xE1" "x", "\xE1" "x"},  // a Latin-1 byte that is not UTF-8 stays as it is
    };
    for (const auto& [entrada, esperado] : casos) {
        SCOPED_TRACE(entrada);
        EXPECT_EQ(TIRA_ACENTOS(entrada), esperado);
    }
}

TEST(FormatoTexto, LimpaTexto) {
    const std::pair<std::string, std::string> casos[] = {
        {"  São-Paulo  d'Oeste", "SAOPAULO DOESTE"},  // documented example
        {"a\r\nb", "A\nB"},                           // LF kept, CR removed
        {"a  b", "A B"},
        {"a   b", "A  B"},                            // three spaces become two
        {"a    b", "A  B"},                           // four become two
        {"a     b", "A   B"},                         // five become three
        {"\"x\\y/z\"", "XYZ"},
        {" \t ação \n", "ACAO"},                      // trims controls at both ends
        {"rua 7 de setembro, nº 10", "RUA 7 DE SETEMBRO, Nº 10"},
        {"über", "UBER"},
        {"d’Oeste", "D’OESTE"},                       // only the ASCII apostrophe goes
        {"æ", "æ"},                                   // no ASCII upper-casing of æ
        {"a - b", "A B"},                             // "-" removed, then the pair of spaces
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [entrada, esperado] : casos) {
        SCOPED_TRACE(entrada);
        EXPECT_EQ(LIMPA_TEXTO(entrada), esperado);
    }
}

TEST(FormatoTexto, EmBranco) {
    EXPECT_TRUE(EM_BRANCO(""));        // documented example
    EXPECT_TRUE(EM_BRANCO("   "));     // documented example
    EXPECT_FALSE(EM_BRANCO(" 0"));     // documented example
    EXPECT_FALSE(EM_BRANCO("\t"));
    EXPECT_FALSE(EM_BRANCO("ç"));
    EXPECT_FALSE(EM_BRANCO("\xFF"));
    // Only the first 255 characters are examined.
    EXPECT_TRUE(EM_BRANCO(espacos(255) + "x"));
    EXPECT_FALSE(EM_BRANCO(espacos(254) + "x"));
}

TEST(FormatoTexto, BytesQuaisquerNaoQuebramNemMudamLarguras) {
    // Deterministic pseudo-random byte strings, valid UTF-8 or not.
    std::uint32_t semente = 12345;
    auto proximo = [&semente] {
        semente = semente * 1664525u + 1013904223u;
        return semente >> 24;
    };
    for (int rodada = 0; rodada < 2000; ++rodada) {
        std::string s;
        const int n = static_cast<int>(proximo() % 24);
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(proximo()));
        const int w = static_cast<int>(proximo() % 12);
        SCOPED_TRACE(rodada);
        EXPECT_EQ(comprimento(FORMATA_TEXTO(w, s)), static_cast<std::size_t>(w));
        EXPECT_EQ(comprimento(ESPACOS_ESQUERDA(w, s)), static_cast<std::size_t>(w));
        EXPECT_EQ(comprimento(FORMATA_NUMERO(s, w)), static_cast<std::size_t>(w));
        EXPECT_EQ(ZEROS_ESQUERDA(s, w).size(), static_cast<std::size_t>(w));
        EXPECT_EQ(FORMATA_VALOR(s, w).size(), static_cast<std::size_t>(w));
        EXPECT_EQ(comprimento(TIRA_ACENTOS(s)), comprimento(s));
        EXPECT_LE(comprimento(LIMPA_TEXTO(s)), comprimento(s));
        (void)FORMATA_NUMERO_ANO(s, "/", "2012");
        (void)EM_BRANCO(s);
        (void)VALIDA_CPF_CNPJ(s);
    }
}

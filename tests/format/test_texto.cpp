// Shared text helpers: the trims, the ASCII comparison and the letter-case changes.
// Expectations worked out by hand from each helper's rule.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "format/texto.h"

using namespace siga::format;

namespace {

using namespace std::string_literals;

// One text through every trim. The trims differ only in the characters they take for
// blank, so each row shows where they part.
struct CasoAparar {
    std::string nome;
    std::string entrada;
    std::string apara;             // up to U+0020
    std::string aparaBrancos;      // space, tab, VT, FF
    std::string aparaBrancosXml;   // space, tab, CR, LF
    std::string aparaEspacos;      // space, both ends
    std::string semEspacosFinais;  // space, end only
};

// True when `parte` lies inside `todo`: a trim hands back a view of its argument.
bool dentroDe(std::string_view parte, const std::string& todo) {
    return parte.data() >= todo.data() && parte.data() + parte.size() <= todo.data() + todo.size();
}

}  // namespace

TEST(Texto, CadaAparaTiraSoOsBrancosDaSuaRegra) {
    const CasoAparar casos[] = {
        {"vazio", "", "", "", "", "", ""},
        {"sem_brancos", "abc", "abc", "abc", "abc", "abc", "abc"},
        {"so_espacos", "   ", "", "", "", "", ""},
        {"espacos", "  a b  ", "a b", "a b", "a b", "a b", "  a b"},
        {"brancos_internos_ficam", "a \t\r\n b", "a \t\r\n b", "a \t\r\n b", "a \t\r\n b",
         "a \t\r\n b", "a \t\r\n b"},
        {"tab", "\t a \t", "a", "a", "a", "\t a \t", "\t a \t"},
        {"cr_lf", "\r\n a \r\n", "a", "\r\n a \r\n", "a", "\r\n a \r\n", "\r\n a \r\n"},
        {"espaco_antes_do_cr_lf", "  a b \t\r\n", "a b", "a b \t\r\n", "a b", "a b \t\r\n",
         "  a b \t\r\n"},
        {"vt_ff", "\v\f a \f\v", "a", "a", "\v\f a \f\v", "\v\f a \f\v", "\v\f a \f\v"},
        {"controles", "\x01 a \x1F", "a", "\x01 a \x1F", "\x01 a \x1F", "\x01 a \x1F",
         "\x01 a \x1F"},
        {"nul", "\0 a \0"s, "a", "\0 a \0"s, "\0 a \0"s, "\0 a \0"s, "\0 a \0"s},
        {"exclamacao_nao_e_branco", " ! ", "!", "!", "!", "!", " !"},
        {"letra_acentuada", " ç ", "ç", "ç", "ç", "ç", " ç"},
        // U+00A0 is two bytes above U+0020: no trim takes it.
        {"espaco_inseparavel", " \xC2\xA0" "a\xC2\xA0 ", "\xC2\xA0" "a\xC2\xA0",
         "\xC2\xA0" "a\xC2\xA0", "\xC2\xA0" "a\xC2\xA0", "\xC2\xA0" "a\xC2\xA0",
         " \xC2\xA0" "a\xC2\xA0"},
        {"byte_invalido", " \xFF ", "\xFF", "\xFF", "\xFF", "\xFF", " \xFF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string_view r[] = {apara(c.entrada), aparaBrancos(c.entrada),
                                      aparaBrancosXml(c.entrada), aparaEspacos(c.entrada),
                                      semEspacosFinais(c.entrada)};
        EXPECT_EQ(r[0], c.apara);
        EXPECT_EQ(r[1], c.aparaBrancos);
        EXPECT_EQ(r[2], c.aparaBrancosXml);
        EXPECT_EQ(r[3], c.aparaEspacos);
        EXPECT_EQ(r[4], c.semEspacosFinais);
        for (const auto& v : r) EXPECT_TRUE(dentroDe(v, c.entrada));
    }
}

TEST(Texto, IgualSemCaixaSoDobraAsLetrasAscii) {
    struct Caso {
        const char* a;
        const char* b;
        bool igual;
    };
    const Caso casos[] = {
        {"", "", true},
        {"Ano", "ANO", true},
        {"orla_8", "ORLA_8", true},
        {"fixedFMT", "FIXEDfmt", true},
        {"ano", "anos", false},      // lengths differ
        {"ano", "ana", false},
        {"á", "Á", false},           // accented letters are not folded
        {"@", "`", false},           // 0x40 / 0x60: one bit apart, but not letters
        {"[", "{", false},           // 0x5B / 0x7B
        {"Z", "z", true},            // ends of the range
        {"A", "a", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(igualSemCaixa(c.a, c.b), c.igual);
        EXPECT_EQ(igualSemCaixa(c.b, c.a), c.igual);
    }
}

TEST(Texto, CaixaAsciiMudaSoAZ) {
    EXPECT_EQ(minusculaAscii('A'), 'a');
    EXPECT_EQ(minusculaAscii('Z'), 'z');
    EXPECT_EQ(minusculaAscii('a'), 'a');
    EXPECT_EQ(minusculaAscii('@'), '@');
    EXPECT_EQ(minusculaAscii('['), '[');
    EXPECT_EQ(minusculaAscii('\xC3'), '\xC3');

    EXPECT_EQ(maiusculasAscii("Orla_8 az@[`{"), "ORLA_8 AZ@[`{");
    EXPECT_EQ(maiusculasAscii("ação"), "AçãO");  // only the ASCII letters change
    EXPECT_EQ(maiusculasAscii(""), "");
}

TEST(Texto, DobrarCaixaLevaMaiusculasAcentuadasAsMinusculas) {
    EXPECT_EQ(dobrarCaixa("CONTA CONTÁBIL Nº 1"), "conta contábil nº 1");
    EXPECT_EQ(dobrarCaixa("ÀÉÎÕÜÇÑÝ"), "àéîõüçñý");
    EXPECT_EQ(dobrarCaixa("×÷ß"), "×÷ß");
    EXPECT_EQ(dobrarCaixa("ĹĽŁŃŇŹŻŽ"), "ĺľłńňźżž");
    EXPECT_EQ(dobrarCaixa("ŒŠŸ"), "œšÿ");      // the Windows-1252 letters outside Latin-1
    EXPECT_EQ(dobrarCaixa("İſ"), "is");        // no pair of their own: fold to ASCII
    EXPECT_EQ(dobrarCaixa("\xFF" "ABC\xC3"), "\xFF" "abc\xC3");  // invalid bytes kept
}

TEST(Texto, MaiusculasLatinas) {
    const std::pair<const char*, const char*> casos[] = {
        {"ção", "ÇÃO"},           {"econômica", "ECONÔMICA"}, {"àéîõüýþ", "ÀÉÎÕÜÝÞ"},
        {"ÿ", "Ÿ"},               {"œ š ž", "Œ Š Ž"},         {"ß µ × ÷", "ß µ × ÷"},
        {"abc 123 - xyz", "ABC 123 - XYZ"}, {"JÁ MAIÚSCULO", "JÁ MAIÚSCULO"},
        {"\xFF" "abc\xC3", "\xFF" "ABC\xC3"},  // invalid bytes kept
    };
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(maiusculasLatinas(entrada), esperado);
}

// VALIDA_CPF_CNPJ. Check digits worked out by hand in the comments.
#include <gtest/gtest.h>

#include <string>

#include "format/funcoes.h"

using namespace siga::format;

// CPF 529.982.247-25
//   first:  5*10+2*9+9*8+9*7+8*6+2*5+2*4+4*3+7*2 = 295; 295 mod 11 = 9; 11-9 = 2
//   second: 5*11+2*10+9*9+9*8+8*7+2*6+2*5+4*4+7*3 = 343; +2*2 = 347; mod 11 = 6; 11-6 = 5
// CPF 111.444.777-35
//   first:  10+9+8+28+24+20+28+21+14 = 162; mod 11 = 8; 11-8 = 3
//   second: 11+10+9+32+28+24+35+28+21 = 198; +3*2 = 204; mod 11 = 6; 11-6 = 5
// CPF 123.456.789-09
//   first:  10+18+24+28+30+30+28+24+18 = 210; mod 11 = 1; 11-1 = 10 -> 0
//   second: 11+20+27+32+35+36+35+32+27 = 255; +0 = 255; mod 11 = 2; 11-2 = 9
// CPF 012.345.678-90
//   first:  0+9+16+21+24+25+24+21+16 = 156; mod 11 = 2; 11-2 = 9
//   second: 0+10+18+24+28+30+30+28+24 = 192; +9*2 = 210; mod 11 = 1; 11-1 = 10 -> 0
// CPF 111.111.111-11: first 54 mod 11 = 10 -> 1; second 63+2 = 65 mod 11 = 10 -> 1
// CNPJ 11.222.333/0001-81
//   first:  5+4+6+4+18+24+21+18+0+0+0+2 = 102; mod 11 = 3; 11-3 = 8
//   second: 6+5+8+6+4+27+24+21+0+0+0+3 = 104; +8*2 = 120; mod 11 = 10; 11-10 = 1
// CNPJ 11.444.777/0001-61
//   first:  5+4+12+8+36+56+49+42+0+0+0+2 = 214; mod 11 = 5; 11-5 = 6
//   second: 6+5+16+12+8+63+56+49+0+0+0+3 = 218; +6*2 = 230; mod 11 = 10; 11-10 = 1
// CNPJ 00.000.000/0001-91
//   first:  1*2 = 2; 11-2 = 9;  second: 1*3 + 9*2 = 21; mod 11 = 10; 11-10 = 1
// CNPJ 11.222.333/0005-05
//   first:  102-2+5*2 = 110; mod 11 = 0; 11-0 = 11 -> 0
//   second: 104-3+5*3 = 116; +0 = 116; mod 11 = 6; 11-6 = 5
TEST(ValidaCpfCnpj, Tabela) {
    const std::pair<std::string, bool> casos[] = {
        // CPF
        {"529.982.247-25", true},    // dots and a dash
        {"52998224725", true},
        {"529.982.247-26", false},   // last digit changed
        {"529.982.247-35", false},   // first check digit changed
        {"529.982.248-25", false},   // a body digit changed
        {"111.444.777-35", true},
        {"123.456.789-09", true},    // first check digit from remainder 1 -> 0
        {"123.456.789-19", false},
        {"012.345.678-90", true},    // second check digit from remainder 1 -> 0
        {"1234567890", false},       // the same CPF without its leading zero: 10 digits
        {"11111111111", true},       // repeated digits are not refused
        {"00000000000", true},
        {"5299822472", false},       // 10 digits: no eleventh to compare
        {" CPF: 529 982 247 25 ", true},
        // CNPJ
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11.222.333/0001-82", false},
        {"11.222.333/0001-71", false},
        {"11.444.777/0001-61", true},
        {"00.000.000/0001-91", true},
        {"0000000000191", false},    // without its leading zero: 13 digits
        {"11.222.333/0005-05", true},// first check digit from remainder 0 -> 0
        {"1122233300018", false},    // 13 digits: no fourteenth to compare
        // Other counts
        {"", false},
        {"abc", false},
        {"123", false},
        {"529982247251", false},     // 12 digits
        {"112223330001811", false},  // 15 digits
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(VALIDA_CPF_CNPJ(texto), esperado);
    }
}

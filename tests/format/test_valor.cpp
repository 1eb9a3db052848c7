// Amounts: VALOR_TEXTO (double and exact Decimal) and FORMATA_VALOR.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "format/decimal.h"
#include "format/funcoes.h"

using namespace siga::format;

TEST(FormatoValor, ValorTextoDouble) {
    struct Caso {
        int casas;
        double valor;
        std::string esperado;
    };
    const Caso casos[] = {
        {2, 1234.5, "1234,50"},                 // documented example
        {2, 0.0, "0,00"},
        {2, -0.0, "0,00"},                      // no sign on a zero result
        {2, -0.5, "-0,50"},
        {2, 1234567.891, "1234567,89"},
        {2, -1234.5, "-1234,50"},
        {3, 2.5, "2,500"},                      // quantities: three decimals
        {3, 0.001, "0,001"},
        {0, 2.5, "3"},                          // half away from zero
        {0, -2.5, "-3"},
        {2, 0.125, "0,13"},
        {2, -0.125, "-0,13"},
        {2, 1.005, "1,01"},                     // the decimal 1.005, not its binary expansion
        {2, 0.995, "1,00"},
        {2, 9.995, "10,00"},
        {2, 99999.999, "100000,00"},
        {2, -0.001, "0,00"},                    // rounds to zero: no "-"
        {2, -0.004999, "0,00"},
        {2, -0.005, "-0,01"},
        {2, 1e-7, "0,00"},
        {2, 0.1 + 0.2, "0,30"},
        {2, 12345678901234.56, "12345678901234,56"},
        {2, 1e20, "100000000000000000000,00"},
        {2, 100.0, "100,00"},
        {-1, 5.4, "5"},                         // decimals below 0 taken as 0
        {18, 0.5, "0,500000000000000000"},
        {20, 0.5, "0,500000000000000000"},      // and above 18 as 18
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.valor) + " / " + std::to_string(c.casas));
        EXPECT_EQ(VALOR_TEXTO(c.casas, c.valor), c.esperado);
    }
    EXPECT_EQ(VALOR_TEXTO(2, std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(VALOR_TEXTO(2, std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(VALOR_TEXTO(2, -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatoValor, ValorTextoDecimalExato) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Caso {
        int casas;
        Decimal valor;
        std::string esperado;
    };
    const Caso casos[] = {
        {2, {1234567890123456, 2}, "12345678901234,56"},
        {2, {1234567890123456789, 2}, "12345678901234567,89"},  // beyond a double's digits
        {2, {-1234567890123456789, 2}, "-12345678901234567,89"},
        {4, {kMax, 4}, "922337203685477,5807"},
        {3, {kMax, 4}, "922337203685477,581"},
        {2, {kMax, 4}, "922337203685477,58"},
        {2, {kMin, 2}, "-92233720368547758,08"},
        {0, {kMin, 0}, "-9223372036854775808"},
        {2, {kMax, 0}, "9223372036854775807,00"},
        {2, {12345, 3}, "12,35"},       // 12.345: half away from zero
        {2, {-12345, 3}, "-12,35"},
        {2, {12344, 3}, "12,34"},
        {2, {12346, 3}, "12,35"},
        {2, {5, 3}, "0,01"},
        {2, {-4, 3}, "0,00"},           // rounds to zero: no "-"
        {0, {15, 1}, "2"},
        {0, {-15, 1}, "-2"},
        {0, {14, 1}, "1"},
        {2, {5, 0}, "5,00"},            // fewer decimals than asked: zeros
        {3, {-12345, 1}, "-1234,500"},
        {2, {0, 4}, "0,00"},
        {2, {999995, 4}, "100,00"},     // carry into a new digit
        {2, {1, 18}, "0,00"},
        {0, {500000000000000000, 18}, "1"},
        {2, {123450, 2}, "1234,50"},
        {2, {-50, 2}, "-0,50"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.texto() + " / " + std::to_string(c.casas));
        EXPECT_EQ(VALOR_TEXTO(c.casas, c.valor), c.esperado);
    }
}

TEST(FormatoValor, FormataValor) {
    struct Caso {
        std::string texto;
        int largura;
        std::string esperado;
    };
    const Caso casos[] = {
        {"0,00", 16, "0000000000000000"},
        {"-0,50", 16, "0000000000000050"},            // magnitude, leading "0"
        {"1234567,89", 16, "0000000123456789"},
        {"1.234,56", 16, "0000000000123456"},         // both separators removed
        {"1,234.56", 16, "0000000000123456"},
        {"1234,50", 16, "0000000000123450"},          // 1234.5
        {"-1234,50", 16, "0000000000123450"},         // -1234.5 gives the same
        {"-12,34", 4, "0234"},                        // negative: width minus 1 digits
        {"12,34", 4, "1234"},
        {"123456,78", 4, "5678"},                     // leftmost digits dropped
        {"", 16, "0000000000000000"},
        {"-", 3, "000"},
        {" 1 234,5", 8, "00012345"},
        {"12345678901234567,89", 16, "4567890123456789"},   // 16 digits of a positive amount
        {"-12345678901234567,89", 16, "0567890123456789"},  // 15 of a negative one
        {"12,3", 0, ""},
        {"NAN", 16, "0000000000000000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto + " / " + std::to_string(c.largura));
        EXPECT_EQ(FORMATA_VALOR(c.texto, c.largura), c.esperado);
    }
}

TEST(FormatoValor, CampoDeValorCompleto) {
    // The amount field of the layouts: FORMATA_VALOR(VALOR_TEXTO(2, amount), 16).
    EXPECT_EQ(FORMATA_VALOR(VALOR_TEXTO(2, 0.0), 16), "0000000000000000");
    EXPECT_EQ(FORMATA_VALOR(VALOR_TEXTO(2, -0.5), 16), "0000000000000050");
    EXPECT_EQ(FORMATA_VALOR(VALOR_TEXTO(2, 1234567.891), 16), "0000000123456789");
    EXPECT_EQ(FORMATA_VALOR(VALOR_TEXTO(2, 1234.5), 16), "0000000000123450");
    EXPECT_EQ(FORMATA_VALOR(VALOR_TEXTO(2, -1234.5), 16), "0000000000123450");
    EXPECT_EQ(FORMATA_VALOR(VALOR_TEXTO(2, Decimal{1234567890123456, 2}), 16), "1234567890123456");
    EXPECT_EQ(FORMATA_VALOR(VALOR_TEXTO(2, Decimal{-1234567890123456, 2}), 16), "0234567890123456");
    // The quantity field of the agreement files: three decimals, then SO_NUMEROS and FORMATA_NUMERO.
    EXPECT_EQ(FORMATA_NUMERO(SO_NUMEROS(FORMATA_VALOR(VALOR_TEXTO(3, 12.5), 16)), 16),
              "           12500");
}

// Numbers in the Brazilian regional form the accounting system shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "format/texto_numero.h"

using namespace siga::format;

// Each row is a Decimal given as an integer value and a scale, the count of decimal places, so
// {-123450, 2} is -1234.50. The expected text uses a comma, drops trailing zeros of the fraction,
// and drops the comma too when nothing is left after it.
TEST(TextoNumero, DecimalComVirgulaSemZerosAFinal) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // kMin has no positive int64 counterpart, so {kMin, 0} checks that the full
    // "-9223372036854775808" comes out.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Caso {
        Decimal valor;
        std::string esperado;
    };
    const Caso casos[] = {
        {{-123450, 2}, "-1234,5"},
        {{1500, 3}, "1,5"},
        {{100, 2}, "1"},         // nothing after the comma: no comma
        {{1000, 0}, "1000"},     // zeros of the whole part stay
        {{1010, 2}, "10,1"},
        {{0, 2}, "0"},
        {{0, 0}, "0"},
        {{-5, 2}, "-0,05"},
        {{-100, 2}, "-1"},
        {{123, 0}, "123"},
        {{1, 18}, "0,000000000000000001"},
        {{kMax, 2}, "92233720368547758,07"},
        {{kMin, 4}, "-922337203685477,5808"},
        {{kMin, 0}, "-9223372036854775808"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.valor.valor) + " / " + std::to_string(c.valor.escala));
        EXPECT_EQ(textoDecimalBrasileiro(c.valor), c.esperado);
    }
}

// Doubles are written with 15 significant digits, so 1.0/3 ends in ...333 and 2.0/3 is rounded up
// to ...667. A value whose integer part needs 16 digits switches to exponent form, with the comma
// inside the mantissa.
TEST(TextoNumero, RealComVirgulaEQuinzeAlgarismos) {
    struct Caso {
        double valor;
        std::string esperado;
    };
    const Caso casos[] = {
        {0.25, "0,25"},
        {-1234.5, "-1234,5"},
        {100.0, "100"},
        {0.0, "0"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {0.1 + 0.2, "0,3"},  // 0.30000000000000004 at 15 digits
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346e+15"},  // beyond 15 digits: exponent form
        {1e-5, "1e-05"},
        {-2.5e-7, "-2,5e-07"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(textoRealBrasileiro(c.valor), c.esperado);
    }
}

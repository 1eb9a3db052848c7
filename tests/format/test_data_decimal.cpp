// Data and Decimal, and the date encoders (FORMATA_DATA, DATA_VALIDA,
// ULTIMO_DIA_MES).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "format/data.h"
#include "format/decimal.h"
#include "format/funcoes.h"

using namespace siga::format;

TEST(DataCalendario, Valida) {
    struct Caso {
        Data data;
        bool valida;
    };
    // Years run from 1 to 9999 only; a year is a leap year every fourth year, except centuries not
    // divisible by 400; a default Data is never valid.
    const Caso casos[] = {
        {Data(2012, 2, 29), true},   // 2012 is a leap year
        {Data(2011, 2, 29), false},
        {Data(2000, 2, 29), true},   // divisible by 400
        {Data(1900, 2, 29), false},  // divisible by 100 only
        {Data(2012, 4, 30), true},
        {Data(2012, 4, 31), false},
        {Data(2012, 12, 31), true},
        {Data(2012, 13, 1), false},
        {Data(2012, 0, 1), false},
        {Data(2012, 1, 0), false},
        {Data(1, 1, 1), true},
        {Data(9999, 12, 31), true},
        {Data(10000, 1, 1), false},
        {Data(0, 1, 1), false},
        {Data(), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data.texto());
        EXPECT_EQ(c.data.valida(), c.valida);
    }
    // vazia holds only for the default Data, while dataZero also holds for 30/12/1899, the day the
    // date value 0 stands for; the next day is already a real date.
    EXPECT_TRUE(Data().vazia());
    EXPECT_FALSE(Data(2012, 1, 1).vazia());
    EXPECT_TRUE(Data(1899, 12, 30).dataZero());
    EXPECT_TRUE(Data().dataZero());
    EXPECT_FALSE(Data(1899, 12, 31).dataZero());
}

TEST(DataCalendario, TextoEOrdem) {
    // texto pads the day and month to two digits and the year to four, even for year 5, and gives
    // an empty string for the default Data.
    EXPECT_EQ(Data(2012, 3, 5).texto(), "05/03/2012");
    EXPECT_EQ(Data(2012, 12, 31).texto(), "31/12/2012");
    EXPECT_EQ(Data(5, 1, 2).texto(), "02/01/0005");
    EXPECT_EQ(Data().texto(), "");
    EXPECT_LT(Data(2012, 1, 31), Data(2012, 2, 1));
    EXPECT_LT(Data(2011, 12, 31), Data(2012, 1, 1));
    // The default Data sorts before the first valid date.
    EXPECT_LT(Data(), Data(1, 1, 1));
    EXPECT_EQ(Data(2012, 2, 29), Data(2012, 2, 29));
}

TEST(DataCalendario, DeTexto) {
    struct Caso {
        std::string texto;
        bool ok;
        Data esperado;
    };
    // The day and month take one or two digits, the year exactly four, with slashes only;
    // surrounding spaces are trimmed, and blank text succeeds with an empty Data.
    const Caso casos[] = {
        {"29/02/2012", true, Data(2012, 2, 29)},
        {"29/02/2011", false, {}},
        {"1/3/2012", true, Data(2012, 3, 1)},
        {"05/03/2012", true, Data(2012, 3, 5)},
        {" 31/12/2012 ", true, Data(2012, 12, 31)},
        {"", true, Data()},
        {"   ", true, Data()},
        {"31/04/2012", false, {}},
        {"00/01/2012", false, {}},
        {"01/13/2012", false, {}},
        {"1/1/12", false, {}},
        {"01-01-2012", false, {}},
        {"01/01/2012x", false, {}},
        {"001/01/2012", false, {}},
        {"01/01/20120", false, {}},
        {"ab/cd/efgh", false, {}},
        {"/01/2012", false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The marker starts in d so that a failed parse can be shown to leave the target
        // untouched.
        const Data marcador(1999, 9, 9);
        Data d = marcador;
        EXPECT_EQ(Data::deTexto(c.texto, d), c.ok);
        if (c.ok)
            EXPECT_EQ(d, c.esperado);
        else
            EXPECT_EQ(d, marcador);  // untouched on failure
    }
}

TEST(DataCalendario, AnoBissextoEDiasNoMes) {
    EXPECT_TRUE(anoBissexto(2012));
    EXPECT_FALSE(anoBissexto(2011));
    EXPECT_TRUE(anoBissexto(2000));
    EXPECT_FALSE(anoBissexto(1900));
    EXPECT_EQ(diasNoMes(2, 2012), 29);
    EXPECT_EQ(diasNoMes(2, 2013), 28);
    // An out-of-range month gives 0 days rather than an error.
    EXPECT_EQ(diasNoMes(13, 2013), 0);
}

TEST(DataEncoders, FormataData) {
    struct Caso {
        Data data;
        std::string esperado;
    };
    // FORMATA_DATA writes ddmmyyyy with no separators, and an empty string both for the zero dates
    // and for a date the calendar refuses.
    const Caso casos[] = {
        {Data(), ""},                       // zero date
        {Data(1899, 12, 30), ""},           // the date value 0 is the zero date too
        {Data(2012, 12, 31), "31122012"},   // documented example
        {Data(2012, 3, 5), "05032012"},     // 5 March 2012
        {Data(2012, 2, 29), "29022012"},
        {Data(1899, 12, 31), "31121899"},
        {Data(2011, 2, 29), ""},            // not a calendar date
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data.texto());
        EXPECT_EQ(FORMATA_DATA(c.data), c.esperado);
    }
    // The date field: FORMATA_DATA, then FORMATA_TEXTO of width 8.
    EXPECT_EQ(FORMATA_TEXTO(8, FORMATA_DATA(Data())), "        ");
}

TEST(DataEncoders, DataValida) {
    // DATA_VALIDA needs a real calendar date that is not a zero date, so 30/12/1899 fails although
    // the calendar accepts it.
    EXPECT_FALSE(DATA_VALIDA(Data()));
    EXPECT_FALSE(DATA_VALIDA(Data(1899, 12, 30)));
    EXPECT_TRUE(DATA_VALIDA(Data(1899, 12, 31)));
    EXPECT_TRUE(DATA_VALIDA(Data(2012, 2, 29)));
    EXPECT_FALSE(DATA_VALIDA(Data(2011, 2, 29)));
    EXPECT_TRUE(DATA_VALIDA(Data(1, 1, 1)));
    EXPECT_TRUE(DATA_VALIDA(Data(9999, 12, 31)));
}

TEST(DataEncoders, UltimoDiaMes) {
    // Each row holds the month, the year and the expected last day; ULTIMO_DIA_MES takes the month
    // first.
    const int casos[][3] = {
        {1, 2012, 31}, {2, 2012, 29}, {2, 2011, 28}, {2, 2000, 29}, {2, 1900, 28},
        {3, 2012, 31}, {4, 2012, 30}, {5, 2012, 31}, {6, 2012, 30}, {7, 2012, 31},
        {8, 2012, 31}, {9, 2012, 30}, {10, 2012, 31}, {11, 2012, 30}, {12, 2012, 31},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c[0]) + "/" + std::to_string(c[1]));
        EXPECT_EQ(ULTIMO_DIA_MES(c[0], c[1]), c[2]);
    }
    // Month 13 gives 0, as diasNoMes does.
    EXPECT_EQ(ULTIMO_DIA_MES(13, 2012), 0);
}

TEST(DecimalExato, DeTexto) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Caso {
        std::string texto;
        bool ok;
        Decimal esperado;
    };
    // Decimal keeps an unscaled int64 and a count of decimals: '-1234.5' becomes {-12345, 1}. One
    // separator, dot or comma, with no thousands grouping; the scale counts the written decimals,
    // so '-0.00' keeps 2 and '5.' keeps 0. The limits are 18 decimals and the int64 range, whose
    // minimum is reachable at any scale.
    const Caso casos[] = {
        {"-1234.5", true, {-12345, 1}},
        {"1234,50", true, {123450, 2}},
        {"12", true, {12, 0}},
        {" 7 ", true, {7, 0}},
        {"+3.0", true, {30, 1}},
        {"0", true, {0, 0}},
        {"-0.00", true, {0, 2}},
        {".5", true, {5, 1}},
        {"5.", true, {5, 0}},
        {"12345678901234.56", true, {1234567890123456, 2}},
        {"9223372036854775807", true, {kMax, 0}},
        {"-9223372036854775808", true, {kMin, 0}},
        {"-92233720368547758.08", true, {kMin, 2}},
        {"0.000000000000000001", true, {1, 18}},
        {"9223372036854775808", false, {}},    // beyond int64
        {"0.0000000000000000001", false, {}},  // 19 decimals
        {"", false, {}},
        {"-", false, {}},
        {".", false, {}},
        {"1.2.3", false, {}},
        {"1,2.3", false, {}},
        {"1.234,56", false, {}},
        {"abc", false, {}},
        {"1e5", false, {}},
        {"1 000", false, {}},
        {"--1", false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // d starts at {99, 9}, so a success must overwrite both fields; on failure its value is
        // not checked.
        Decimal d{99, 9};
        EXPECT_EQ(Decimal::deTexto(c.texto, d), c.ok);
        if (c.ok) {
            EXPECT_EQ(d.valor, c.esperado.valor);
            EXPECT_EQ(d.escala, c.esperado.escala);
        }
    }
}

TEST(DecimalExato, Texto) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // texto always writes a dot, pads with zeros before the point, keeps the trailing zeros the
    // scale asks for, and prints the int64 minimum whole, although its absolute value exceeds
    // int64.
    const std::pair<Decimal, std::string> casos[] = {
        {{-12345, 1}, "-1234.5"},
        {{123450, 2}, "1234.50"},
        {{5, 3}, "0.005"},
        {{-5, 3}, "-0.005"},
        {{12, 0}, "12"},
        {{0, 2}, "0.00"},
        {{kMin, 2}, "-92233720368547758.08"},
        {{1234567890123456789, 2}, "12345678901234567.89"},
        {{1, 18}, "0.000000000000000001"},
    };
    for (const auto& [d, esperado] : casos) {
        EXPECT_EQ(d.texto(), esperado);
        // Each printed text must parse back to the same value and scale.
        Decimal lido;
        ASSERT_TRUE(Decimal::deTexto(esperado, lido));
        EXPECT_EQ(lido.valor, d.valor);
        EXPECT_EQ(lido.escala, d.escala);
    }
}

TEST(DecimalExato, IgualdadeEDouble) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Equality compares values across scales: {15, 1} and {150, 2} are both 1.5.
    EXPECT_TRUE((Decimal{15, 1} == Decimal{150, 2}));
    EXPECT_TRUE((Decimal{150, 2} == Decimal{15, 1}));
    EXPECT_FALSE((Decimal{15, 1} == Decimal{151, 2}));
    EXPECT_TRUE((Decimal{0, 0} == Decimal{0, 5}));
    // Bringing kMax to scale 18 would overflow int64; the comparison must still answer false.
    EXPECT_FALSE((Decimal{kMax, 0} == Decimal{1, 18}));  // no overflow
    EXPECT_FALSE((Decimal{-15, 1} == Decimal{150, 2}));
    EXPECT_DOUBLE_EQ((Decimal{12345, 2}.paraDouble()), 123.45);
    // Exact equality with the literal 123.45 requires paraDouble to round 12345/100 to the nearest
    // double, not merely close to it.
    EXPECT_EQ((Decimal{12345, 2}.paraDouble()), 123.45);   // correctly rounded
    EXPECT_EQ((Decimal{-5, 1}.paraDouble()), -0.5);
    EXPECT_EQ((Decimal{1234567890123456, 2}.paraDouble()), 12345678901234.56);
}

/*
 * Checks the fixed-width records that bracket each court file, and the line count read back from a
 * written file. MONTA_HEADER is compared field by field with a hand-built 162-character line,
 * including how it cleans and cuts the entity name. MONTA_TRAILLER is checked for its
 * right-aligned count. CONTA_LINHAS is run on files written byte for byte into a temporary folder,
 * and on a missing file, whose error must name it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "format/utf8.h"
#include "generation/arquivo_tce.h"
#include "generation/registro.h"
#include "banco_teste.h"

using namespace siga::generation;
using siga::format::Data;

namespace {

// Blank padding for the expected fields; n is how far a value falls short of its field's width.
std::string espacos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

TEST(MontaHeader, CamposDaTabelaParaUmRelogioFixo) {
    const Relogio agora{Data(2012, 1, 5), 9, 7, 3};
    const std::string header =
        MONTA_HEADER("ContaCont", agora, "1234", "Prefeitura Municipal de São José");
    const std::string entidade = "PREFEITURA MUNICIPAL DE SAO JOSE";
    // The widths add up to 162: 1 + 15 + 10 + 8 + 4 + 10 + 4 + 100 + 10. The 32-character cleaned
    // name leaves 68 blanks, and the header's sequence 1 is right-aligned in 10 columns.
    const std::string esperado = std::string("0") +                    // 1: type
                                 "ContaCont" + espacos(6) +            // 2: tag, 15
                                 "05/01/2012" +                        // 3: date
                                 "09:07:03" +                          // 4: time
                                 "   1" +                              // 5: constant
                                 "SIGA" + espacos(6) +                 // 6: system
                                 "1234" +                              // 7: unit
                                 entidade + espacos(100 - 32) +        // 8: entity
                                 espacos(9) + "1";                     // 9: sequence
    EXPECT_EQ(header, esperado);
    EXPECT_EQ(header.size(), 162u);
}

TEST(MontaHeader, UnidadeCurtaEntidadeLongaEQuebrasDeLinha) {
    const Relogio agora{Data(2012, 12, 31), 23, 59, 0};
    const std::string longa(120, 'a');
    // Line breaks are dropped, not turned into blanks, so "PREFEITURAMUNICIPAL" runs straight into
    // the 120 letters and only the first 100 characters fit.
    const std::string header = MONTA_HEADER("ContaCont", agora, "7", "Prefeitura\r\nMunicipal\n" + longa);
    ASSERT_EQ(header.size(), 162u);
    EXPECT_EQ(header.substr(0, 16), "0ContaCont      ");
    EXPECT_EQ(header.substr(16, 10), "31/12/2012");
    EXPECT_EQ(header.substr(26, 8), "23:59:00");
    EXPECT_EQ(header.substr(48, 4), "   7");
    // The line breaks are gone; the name is upper-cased and cut at 100 characters.
    EXPECT_EQ(header.substr(52, 100), ("PREFEITURAMUNICIPAL" + std::string(120, 'A')).substr(0, 100));
    EXPECT_EQ(header.find('\n'), std::string::npos);
    EXPECT_EQ(header.find('\r'), std::string::npos);
}

TEST(MontaHeader, EntidadeComAcentoContaCaracteresNaoBytes) {
    // LIMPA_TEXTO takes accents off letters it knows; a width counts characters.
    const std::string header = MONTA_HEADER("ContaCont", Relogio{Data(2012, 1, 5), 0, 0, 0}, "1",
                                            "Ação € Município");
    // Measured in characters, not bytes: a character the cleaning leaves in place may take several
    // bytes, and header.size() would then exceed 162.
    EXPECT_EQ(siga::format::comprimento(header), 162u);
    EXPECT_EQ(header.substr(0, 1), "0");
    EXPECT_EQ(header.substr(header.size() - 10), espacos(9) + "1");
}

TEST(MontaTrailler, TipoENumeroDeLinhas) {
    // Type 9, then the count right-aligned in 10 columns: 5 takes 9 blanks and the seven digits of
    // 1234567 take 3.
    EXPECT_EQ(MONTA_TRAILLER(5), "9" + espacos(9) + "5");
    EXPECT_EQ(MONTA_TRAILLER(1234567), "9" + espacos(3) + "1234567");
    EXPECT_EQ(MONTA_TRAILLER(2).size(), 11u);
}

TEST(ContaLinhas, LinhasDepoisDaPrimeira) {
    siga::teste::PastaTemporaria pasta("siga-registro");
    struct Caso {
        std::string conteudo;
        int esperado;
    };
    // Header, three details and trailer make five lines, and CONTA_LINHAS counts the four after
    // the header; an empty file and a lone header both give 0.
    const Caso casos[] = {
        {"", 0},
        {"H\r\n", 0},
        {"H\r\n1\r\n2\r\n3\r\n9\r\n", 4},  // three details: CONTA_LINHAS 4, row shows 3
        {"H\r\n1\r\n9", 2},                // last line without line break still counts
    };
    for (const auto& c : casos) {
        const auto arquivo = pasta / "a.txt";
        // Binary mode keeps "\r\n" exactly as written.
        std::ofstream(arquivo, std::ios::binary) << c.conteudo;
        EXPECT_EQ(CONTA_LINHAS(arquivo), c.esperado) << c.conteudo;
    }
}

TEST(ContaLinhas, ArquivoInexistenteDizQualArquivo) {
    siga::teste::PastaTemporaria pasta("siga-registro");
    try {
        CONTA_LINHAS(pasta / "Nada.txt");
        FAIL() << "esperava erro";
    } catch (const ErroArquivoTce& e) {
        EXPECT_NE(std::string(e.what()).find("Nada.txt"), std::string::npos) << e.what();
    }
}

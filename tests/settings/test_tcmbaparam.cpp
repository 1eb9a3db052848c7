/*
 * Tests TcmbaParam, which keeps the generation entries in the [TCMBA] section of TCMBAPARAM.ini,
 * along with a CHEIO flag there and the BLOCO_NOTAS path under [PCMBA]. Reading an absent file
 * gives empty results and creates nothing. gravarEntradas writes the nine fields as keys in a
 * fixed order. Later writes update keys in place, so a file from the older system keeps its
 * spellings and extra keys.
 */
#include <gtest/gtest.h>

#include "apoio_settings.h"
#include "settings/tcmbaparam.h"

namespace siga::settings {
namespace {

using teste::gravarBytes;
using teste::lerBytes;
using teste::PastaTemporaria;

TEST(TcmbaParam, ArquivoAusenteLeVazio) {
    PastaTemporaria pasta;
    const TcmbaParam p(pasta / "TCMBAPARAM.ini");
    // EntradasGeracao compares with ==, so an all-empty result equals a default-built one.
    EXPECT_EQ(p.lerEntradas(), EntradasGeracao{});
    EXPECT_EQ(p.ler("NOME"), "");
    EXPECT_EQ(p.lerBlocoNotas(), "");
    // An absent CHEIO gives no value, not false.
    EXPECT_EQ(p.lerCheio(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(pasta / "TCMBAPARAM.ini"));
}

TEST(TcmbaParam, EntradasIdaEVolta) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "TCMBAPARAM.ini";
    const TcmbaParam p(arquivo);
    EntradasGeracao e;
    e.nome = "JOSÉ DA CONCEIÇÃO";
    e.cpf = "12345678909";
    e.data = "01/01/2009";
    e.tipo = "1 - Lei";
    e.caminho = "C:\\SIGA\\MARÇO\\";
    e.unidade = "0101";
    e.codEnt = "1";
    e.nomeEnt = "PREFEITURA MUNICIPAL";
    e.periodo = "03 - Março";
    p.gravarEntradas(e);

    // The nine keys in their order, Windows-1252, CR LF; "CHEIO" is not among them.
    EXPECT_EQ(lerBytes(arquivo),
              "[TCMBA]\r\n"
              "NOME=JOS\xC9 DA CONCEI\xC7\xC3O\r\n"
              "CPF=12345678909\r\n"
              "DATA=01/01/2009\r\n"
              "TIPO=1 - Lei\r\n"
              "CAMINHO=C:\\SIGA\\MAR\xC7O\\\r\n"
              "UNIDADE=0101\r\n"
              "COD_ENT=1\r\n"
              "NOME_ENT=PREFEITURA MUNICIPAL\r\n"
              "PERIODO=03 - Mar\xE7o\r\n");
    // Reading back gives an equal EntradasGeracao, accents decoded, with cheio empty since no
    // CHEIO was written.
    EXPECT_EQ(p.lerEntradas(), e);

    p.gravarCheio(false);
    // BLOCO_NOTAS goes to a new [PCMBA] section appended after a blank line, as the final bytes
    // show.
    p.gravarBlocoNotas("C:\\windows\\notepad.exe");
    EXPECT_EQ(p.lerCheio(), false);
    EXPECT_EQ(p.lerBlocoNotas(), "C:\\windows\\notepad.exe");
    p.gravarCheio(true);
    EXPECT_EQ(p.lerCheio(), true);
    // gravarCheio stores the word True, not a digit.
    EXPECT_EQ(p.ler("CHEIO"), "True");

    // A second run rewrites the values in place.
    e.periodo = "04 - Abril";
    e.nome = "MARIA";
    // Rewriting the entries updates each key in place, so CHEIO, added after them, stays last in
    // [TCMBA], and lerEntradas fills cheio from it.
    p.gravarEntradas(e);
    auto lido = p.lerEntradas();
    EXPECT_EQ(lido.periodo, "04 - Abril");
    EXPECT_EQ(lido.nome, "MARIA");
    EXPECT_EQ(lido.cheio, "True");
    EXPECT_EQ(lerBytes(arquivo),
              "[TCMBA]\r\n"
              "NOME=MARIA\r\n"
              "CPF=12345678909\r\n"
              "DATA=01/01/2009\r\n"
              "TIPO=1 - Lei\r\n"
              "CAMINHO=C:\\SIGA\\MAR\xC7O\\\r\n"
              "UNIDADE=0101\r\n"
              "COD_ENT=1\r\n"
              "NOME_ENT=PREFEITURA MUNICIPAL\r\n"
              "PERIODO=04 - Abril\r\n"
              "CHEIO=True\r\n"
              "\r\n"
              "[PCMBA]\r\n"
              "BLOCO_NOTAS=C:\\windows\\notepad.exe\r\n");
}

TEST(TcmbaParam, ArquivoDoSistemaAntigoLidoEPreservado) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "TCMBAPARAM.ini";
    gravarBytes(arquivo,
                "[tcmba]\r\nnome=JOS\xC9\r\ncheio=False\r\nOUTRA=x\r\n"
                "[Pcmba]\r\nbloco_notas=C:\\Arquivos de programas\\ed.exe\r\n");
    const TcmbaParam p(arquivo);
    EXPECT_EQ(p.lerEntradas().nome, "JOSÉ");
    EXPECT_EQ(p.lerCheio(), false);
    EXPECT_EQ(p.lerBlocoNotas(), "C:\\Arquivos de programas\\ed.exe");
    // The write changes only the value of the matched line, keeping the lowercase names, cheio and
    // the unknown OUTRA key.
    p.gravar("NOME", "ANA");
    EXPECT_EQ(lerBytes(arquivo),
              "[tcmba]\r\nnome=ANA\r\ncheio=False\r\nOUTRA=x\r\n"
              "[Pcmba]\r\nbloco_notas=C:\\Arquivos de programas\\ed.exe\r\n");
}

TEST(TcmbaParam, CheioComoTextoBooleano) {
    PastaTemporaria pasta;
    const TcmbaParam p(pasta / "TCMBAPARAM.ini");
    struct {
        const char* texto;
        std::optional<bool> valor;
    } casos[] = {{"True", true}, {"true", true},   {"FALSE", false}, {"-1", true},
                 {"0", false},   {"", std::nullopt}, {"talvez", std::nullopt}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        p.gravar("CHEIO", c.texto);
        EXPECT_EQ(p.lerCheio(), c.valor);
    }
}

}  // namespace
}  // namespace siga::settings

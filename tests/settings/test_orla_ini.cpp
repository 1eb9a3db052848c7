/*
 * Tests OrlaIni, which loads the [ORLA] section of orla.ini into named fields and derives the
 * roots, fallbacks and separator used for the data and table folders. OrlaIni::ler fills each
 * field from the file or a default. The derived methods also work on a default-built OrlaIni whose
 * fields are set by hand, which is how their cases are covered here.
 */
#include <gtest/gtest.h>

#include "apoio_settings.h"
#include "settings/orla_ini.h"

namespace siga::settings {
namespace {

using teste::gravarBytes;
using teste::PastaTemporaria;

TEST(OrlaIni, LeAsChavesDaSecaoOrlaSemDiferencaDeCaixa) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "orla.ini";
    // An earlier [outra] section with its own Ano shows that only [orla] is read, whatever the
    // case of section and key names.
    gravarBytes(arquivo,
                "[outra]\r\nAno=1999\r\n"
                "[orla]\r\n"
                "ANO=2012\r\n"
                "servidor=srv01\r\n"
                "SERVIDORTABDEF=srvtab\r\n"
                "so_servidor=LINUX\r\n"
                "caminho_base_dados=/dados/orla_8/\r\n"
                "DIRETORIO_SERVIDOR=Z:\\ORLA_8\\\r\n"
                "Caminho_Base_Dados_TABDEF=/tabelas/\r\n"
                "Diretorio_Servidor_TABDEF=Y:\\TAB\\\r\n"
                "dll=fbclient.dll\r\n"
                "usuario=SYSDBA\r\n"
                "SENHA=segredo\r\n"
                "papel=LEITOR\r\n");
    const OrlaIni o = OrlaIni::ler(arquivo);
    EXPECT_EQ(o.arquivo, arquivo);
    EXPECT_EQ(o.ano, "2012");
    EXPECT_EQ(o.servidor, "srv01");
    EXPECT_EQ(o.servidorTabdef, "srvtab");
    EXPECT_EQ(o.soServidor, "LINUX");
    EXPECT_EQ(o.caminhoBaseDados, "/dados/orla_8/");
    EXPECT_EQ(o.diretorioServidor, "Z:\\ORLA_8\\");
    EXPECT_EQ(o.caminhoBaseDadosTabdef, "/tabelas/");
    EXPECT_EQ(o.diretorioServidorTabdef, "Y:\\TAB\\");
    EXPECT_EQ(o.dll, "fbclient.dll");
    EXPECT_EQ(o.usuario, "SYSDBA");
    EXPECT_EQ(o.senha, "segredo");
    EXPECT_EQ(o.papel, "LEITOR");
    EXPECT_EQ(o.anoNumero(), 2012);
    // Server mode is on here, where servidor is set, and off in the next test, where it is empty;
    // LINUX gives '/' as the separator.
    EXPECT_TRUE(o.modoServidor());
    EXPECT_EQ(o.separadorServidor(), '/');
}

// Absent keys fall back to defaults: empty for most, WINDOWS for SO_Servidor, which gives a
// backslash separator.
TEST(OrlaIni, ArquivoAusenteDaOsPadroes) {
    PastaTemporaria pasta;
    const OrlaIni o = OrlaIni::ler(pasta / "orla.ini");
    EXPECT_EQ(o.ano, "");
    EXPECT_EQ(o.servidor, "");
    EXPECT_EQ(o.soServidor, "WINDOWS");
    EXPECT_EQ(o.caminhoBaseDados, "");
    EXPECT_EQ(o.dll, "");
    EXPECT_EQ(o.usuario, "KVTRMBQ5");
    EXPECT_EQ(o.senha, "wolk");
    EXPECT_EQ(o.papel, "RoleName");
    EXPECT_FALSE(o.modoServidor());
    EXPECT_EQ(o.separadorServidor(), '\\');
}

TEST(OrlaIni, ValoresDerivados) {
    OrlaIni o;
    o.servidor = "srv";
    o.caminhoBaseDados = "C:\\orla_8\\DADOS\\";
    o.diretorioServidor = "\\\\maquina\\Orla_8\\";
    // raizBase uppercases the orla_8 folder name and drops whatever follows it, trailing separator
    // included.
    EXPECT_EQ(o.raizBase(), "C:\\ORLA_8");
    EXPECT_EQ(o.raizServidor(), "\\\\maquina\\ORLA_8");
    // Blank counts as absent for the tables folder; the server and base only when empty.
    o.diretorioServidorTabdef = "   ";
    // Three blanks count as no table folder, so the server folder is used exactly as given, case
    // and trailing separator kept.
    EXPECT_EQ(o.diretorioServidorTabdefEfetivo(), "\\\\maquina\\Orla_8\\");
    EXPECT_EQ(o.raizTabelas(), "\\\\maquina\\ORLA_8");
    EXPECT_EQ(o.servidorTabdefEfetivo(), "srv");
    // An empty caminhoBaseDadosTabdef falls back to raizBase, "C:\ORLA_8", not to the raw
    // caminhoBaseDados.
    EXPECT_EQ(o.caminhoBaseDadosTabdefEfetivo(), "C:\\ORLA_8");
    o.servidorTabdef = "tab";
    o.caminhoBaseDadosTabdef = "E:\\TAB\\";
    o.diretorioServidorTabdef = "Y:\\orla_8x\\";
    EXPECT_EQ(o.servidorTabdefEfetivo(), "tab");
    EXPECT_EQ(o.caminhoBaseDadosTabdefEfetivo(), "E:\\TAB\\");
    // Set table values are used as given, while raizTabelas still cuts "Y:\orla_8x\" to
    // "Y:\ORLA_8", dropping the x with the rest.
    EXPECT_EQ(o.raizTabelas(), "Y:\\ORLA_8");

    // "SO_Servidor" must be exactly LINUX.
    o.soServidor = "linux";
    EXPECT_EQ(o.separadorServidor(), '\\');
}

TEST(OrlaIni, RaizDaPasta) {
    // The text is kept up to the first orla_8 in any case and uppercased, so in
    // "/srv/Orla_8/orla_8/" the first match wins; paths without it, "ORLA_" and empty text come
    // back unchanged.
    EXPECT_EQ(raizOrla("C:\\orla_8\\DADOS\\"), "C:\\ORLA_8");
    EXPECT_EQ(raizOrla("/srv/Orla_8/orla_8/"), "/srv/ORLA_8");
    EXPECT_EQ(raizOrla("D:\\CONTAB\\"), "D:\\CONTAB\\");
    EXPECT_EQ(raizOrla("ORLA_"), "ORLA_");
    EXPECT_EQ(raizOrla(""), "");
}

}  // namespace
}  // namespace siga::settings

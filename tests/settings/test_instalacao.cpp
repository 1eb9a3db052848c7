/*
 * Tests how the installation folder is chosen and what paths are derived from it.
 * escolherPastaInstalacao ranks an explicit folder above a folder from the environment, and that
 * above the executable's folder. Instalacao::localizar applies this ranking using the
 * ORLA_INSTALACAO variable and the running program's folder. An Instalacao built on a folder finds
 * orla.ini there and derives data and table folders from its year and base path, throwing
 * ErroValorConfiguracao when the year is missing.
 */
#include <gtest/gtest.h>

#include "apoio_settings.h"
#include "settings/instalacao.h"

namespace siga::settings {
namespace {

namespace fs = std::filesystem;
using teste::PastaTemporaria;
using teste::VariavelAmbienteTemporaria;

TEST(Instalacao, PrecedenciaDaPasta) {
    // These paths are only built to be absolute on the platform; nothing is created on disk.
    const fs::path base = fs::temp_directory_path();
    const fs::path exe = base / "opt" / "orla";
    const std::string variavel = utf8DeCaminho(base / "var" / "orla");
    const std::string explicita = utf8DeCaminho(base / "inst");
    struct Caso {
        std::optional<std::string> explicita, variavel;
        fs::path esperada;
    } casos[] = {
        {std::nullopt, std::nullopt, exe},
        {std::nullopt, variavel, base / "var" / "orla"},
        {explicita, std::nullopt, base / "inst"},
        {explicita, variavel, base / "inst"},  // the command line wins
        {"", variavel, base / "var" / "orla"},  // empty counts as absent
        {"", "", exe},
    };
    for (const auto& c : casos) {
        // The cases have no names, so the expected folder labels any failure.
        SCOPED_TRACE(c.esperada.string());
        EXPECT_EQ(escolherPastaInstalacao(c.explicita, c.variavel, exe), c.esperada);
    }
    // A relative folder is taken from the current folder.
    EXPECT_EQ(escolherPastaInstalacao(std::string("inst"), std::nullopt, exe),
              fs::current_path() / "inst");
}

// The test program's own folder. Under Wine the program sees the build folder through a
// drive letter (Z:\work\...), so there it is the same folder, not the same text.
#ifdef _WIN32
#define EXPECT_PASTA_DO_TESTE(p) EXPECT_TRUE(fs::equivalent((p), fs::path(SIGA_PASTA_TESTE))) << utf8DeCaminho(p)
#else
#define EXPECT_PASTA_DO_TESTE(p) EXPECT_EQ((p), fs::path(SIGA_PASTA_TESTE))
#endif

TEST(Instalacao, LocalizarPelaVariavelEPelaLinhaDeComando) {
    PastaTemporaria variavel, explicita;
    {
        // The three blocks give the variable a folder, no value and an empty value; an explicit
        // argument still beats the variable.
        VariavelAmbienteTemporaria v("ORLA_INSTALACAO", utf8DeCaminho(variavel.caminho()));
        EXPECT_EQ(Instalacao::localizar().pasta(), variavel.caminho());
        EXPECT_EQ(Instalacao::localizar(utf8DeCaminho(explicita.caminho())).pasta(),
                  explicita.caminho());
    }
    {
        // Without the variable, the program's own folder is used, and pastaDoExecutavel must
        // report that same folder.
        VariavelAmbienteTemporaria v("ORLA_INSTALACAO", std::nullopt);
        EXPECT_PASTA_DO_TESTE(Instalacao::localizar().pasta());
        EXPECT_PASTA_DO_TESTE(pastaDoExecutavel());
    }
    {
        // An empty variable behaves like an absent one.
        VariavelAmbienteTemporaria v("ORLA_INSTALACAO", "");
        EXPECT_PASTA_DO_TESTE(Instalacao::localizar().pasta());
    }
}

TEST(Instalacao, ArquivosECaminhosDaInstalacao) {
    // Client-side folders are joined with the system's separator ("\\" on Windows).
#ifdef _WIN32
    const std::string s = "\\";
#else
    const std::string s = "/";
#endif
    PastaTemporaria pasta;
    const fs::path base = pasta / "orla_8";
    fs::create_directories(base / "ARQ2012");
    // Caminho_Base_Dados ends with the separator; with Ano=2012, CAMINHO("d") gives base/ARQ2012/.
    teste::gravarBytes(pasta / "orla.ini", "[ORLA]\r\nAno=2012\r\nCaminho_Base_Dados=" +
                                                utf8DeCaminho(base) + s + "\r\n");
    const Instalacao inst(pasta.caminho());

    EXPECT_EQ(inst.arquivoOrlaIni(), pasta / "orla.ini");
    EXPECT_EQ(inst.orlaIni().ano, "2012");
    // The expected root is the parent folder plus ORLA_8 in capitals, what raizOrla makes of the
    // base path ending in orla_8.
    const std::string raiz = utf8DeCaminho(pasta.caminho()) + s + "ORLA_8";
    EXPECT_EQ(inst.CAMINHO("d"), utf8DeCaminho(base) + s + "ARQ2012" + s);
    EXPECT_EQ(inst.CAMINHO("TD"), raiz + s + "TABDEF" + s);
    // The second argument picks the separator, here a backslash on every platform.
    EXPECT_EQ(inst.CAMINHO("TD", '\\'), raiz + "\\TABDEF\\");
    EXPECT_EQ(inst.arquivoTcmbaParam(), base / "ARQ2012" / "TCMBAPARAM.ini");
}

// With no orla.ini the year is empty, so building a path fails with a message naming the key and
// the full path of orla.ini.
TEST(Instalacao, SemOrlaIniOAnoFaltaComMensagem) {
    PastaTemporaria pasta;
    const Instalacao inst(pasta.caminho());
    try {
        inst.CAMINHO("D");
        FAIL() << "deveria falhar";
    } catch (const ErroValorConfiguracao& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("\"Ano\" em " + utf8DeCaminho(pasta / "orla.ini")), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace siga::settings

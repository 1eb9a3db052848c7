#include <gtest/gtest.h>

#include "apoio_settings.h"
#include "settings/valores_usuario.h"

namespace siga::settings {
namespace {

namespace fs = std::filesystem;
using teste::gravarBytes;
using teste::PastaTemporaria;
using teste::VariavelAmbienteTemporaria;

#ifndef _WIN32

TEST(ValoresUsuario, LidosDoXdgConfigHome) {
    PastaTemporaria config;
    VariavelAmbienteTemporaria xdg("XDG_CONFIG_HOME", utf8DeCaminho(config.caminho()));
    fs::create_directories(config / "orla8");

    EXPECT_EQ(ValoresUsuarioIni::arquivoPadrao(), config / "orla8" / "orla8.ini");
    // No file yet: single-entity mode.
    EXPECT_EQ(lerValoresUsuario().mult, "");
    EXPECT_EQ(lerValoresUsuario().empresa, "");
    EXPECT_FALSE(multiEntidade());

    gravarBytes(config / "orla8" / "orla8.ini", "[orla8]\r\nMULT=SIM\r\nEmpresa=3\r\n");
    EXPECT_TRUE(multiEntidade());
    EXPECT_EQ(lerValoresUsuario().empresa, "3");

    // Only "SIM" itself turns the mode on.
    for (const char* mult : {"NAO", "sim", ""}) {
        SCOPED_TRACE(mult);
        gravarBytes(config / "orla8" / "orla8.ini", std::string("[ORLA8]\nMULT=") + mult + "\n");
        EXPECT_FALSE(multiEntidade());
    }
}

TEST(ValoresUsuario, SemXdgUsaHomeConfig) {
    PastaTemporaria home;
    VariavelAmbienteTemporaria h("HOME", utf8DeCaminho(home.caminho()));
    VariavelAmbienteTemporaria semXdg("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(ValoresUsuarioIni::arquivoPadrao(), home / ".config" / "orla8" / "orla8.ini");

    fs::create_directories(home / ".config" / "orla8");
    gravarBytes(home / ".config" / "orla8" / "orla8.ini", "[ORLA8]\nMULT=SIM\nEMPRESA=12\n");
    EXPECT_TRUE(multiEntidade());
    EXPECT_EQ(lerValoresUsuario().empresa, "12");

    // A relative XDG_CONFIG_HOME is not a configuration folder.
    VariavelAmbienteTemporaria relativo("XDG_CONFIG_HOME", "relativo");
    EXPECT_EQ(ValoresUsuarioIni::arquivoPadrao(), home / ".config" / "orla8" / "orla8.ini");
}

#endif

TEST(ValoresUsuario, ArquivoAusenteOuSemCaminhoLeVazio) {
    PastaTemporaria pasta;
    EXPECT_FALSE(ValoresUsuarioIni(pasta / "orla8.ini").ler().multiEntidade());
    EXPECT_EQ(ValoresUsuarioIni(fs::path{}).ler().empresa, "");
}

}  // namespace
}  // namespace siga::settings

/*
 * Checks that the user values MULT and EMPRESA are read, and that multi-entity mode is on only
 * when MULT is exactly "SIM". Outside Windows, the values come from an INI file. Its default path
 * is under XDG_CONFIG_HOME when that variable is absolute, and under HOME/.config otherwise. The
 * tests point those variables at temporary folders for their own scope. On Windows, the values
 * come from a key of the current user's registry, written through the RegistroOrla8 fixture. The
 * last test runs on every platform and reads an explicit INI path that is missing or empty.
 */
#include <gtest/gtest.h>

#include "apoio_settings.h"
#include "settings/valores_usuario.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace siga::settings {
namespace {

namespace fs = std::filesystem;
using teste::gravarBytes;
using teste::PastaTemporaria;
using teste::VariavelAmbienteTemporaria;

#ifndef _WIN32

// lerValoresUsuario and multiEntidade take no path, so they go through arquivoPadrao. Each call
// reads the file again, which is why rewriting the file between checks changes the results.
TEST(ValoresUsuario, LidosDoXdgConfigHome) {
    PastaTemporaria config;
    VariavelAmbienteTemporaria xdg("XDG_CONFIG_HOME", utf8DeCaminho(config.caminho()));
    // Only the folder is needed here. arquivoPadrao is compared before any file exists, so
    // computing the path does not depend on the file being there.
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
        // gravarBytes replaces the whole file, so each round holds only its own MULT value and no
        // EMPRESA key. The empty value is checked like the two wrong spellings.
        gravarBytes(config / "orla8" / "orla8.ini", std::string("[ORLA8]\nMULT=") + mult + "\n");
        EXPECT_FALSE(multiEntidade());
    }
}

TEST(ValoresUsuario, SemXdgUsaHomeConfig) {
    PastaTemporaria home;
    VariavelAmbienteTemporaria h("HOME", utf8DeCaminho(home.caminho()));
    // std::nullopt removes the variable for this scope, so the path must come from HOME.
    VariavelAmbienteTemporaria semXdg("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(ValoresUsuarioIni::arquivoPadrao(), home / ".config" / "orla8" / "orla8.ini");

    fs::create_directories(home / ".config" / "orla8");
    gravarBytes(home / ".config" / "orla8" / "orla8.ini", "[ORLA8]\nMULT=SIM\nEMPRESA=12\n");
    EXPECT_TRUE(multiEntidade());
    EXPECT_EQ(lerValoresUsuario().empresa, "12");

    // A relative XDG_CONFIG_HOME is not a configuration folder.
    VariavelAmbienteTemporaria relativo("XDG_CONFIG_HOME", "relativo");
    // The relative value is ignored and the HOME/.config path is kept, exactly as when the
    // variable is unset.
    EXPECT_EQ(ValoresUsuarioIni::arquivoPadrao(), home / ".config" / "orla8" / "orla8.ini");
}

#else

// The values of HKEY_CURRENT_USER\Software\ORLA8, as the accounting system writes them;
// the fixture writes them in the (Wine) registry and puts the key back as it found it.
class RegistroOrla8 : public ::testing::Test {
protected:
    // The key is only probed with KEY_READ. When it is already there, the test skips rather than
    // touch real values, and existia_ stays true so that TearDown leaves the key alone.
    void SetUp() override {
        HKEY k = nullptr;
        // The handle is set only on success, so it is closed only when the open worked.
        existia_ = RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\ORLA8", 0, KEY_READ, &k) == ERROR_SUCCESS;
        if (k) RegCloseKey(k);
        if (existia_) GTEST_SKIP() << "HKCU\\Software\\ORLA8 já existe: o teste não mexe nos valores do usuário";
    }
    void TearDown() override {
        // This deletes only a key that the test itself created, which is the case whenever SetUp
        // did not skip.
        if (!existia_) RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\ORLA8");
    }
    // Creates the key when it is absent. The byte count includes the terminating null: for L"3" it
    // is (1 + 1) * 2 = 4 bytes. An empty value stores only the null.
    static void gravar(const wchar_t* nome, DWORD tipo, const std::wstring& valor) {
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\ORLA8", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(k, nome, 0, tipo, reinterpret_cast<const BYTE*>(valor.c_str()),
                       static_cast<DWORD>((valor.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
    }
    // Opens the key for reading only, so checking for the key never creates it.
    static bool chaveExiste() {
        HKEY k = nullptr;
        const bool existe = RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\ORLA8", 0, KEY_READ, &k) == ERROR_SUCCESS;
        if (k) RegCloseKey(k);
        return existe;
    }
    bool existia_ = false;
};

TEST_F(RegistroOrla8, ChaveAusenteLeVazioENaoACria) {
    const ValoresUsuario v = lerValoresUsuario();
    EXPECT_EQ(v.mult, "");
    EXPECT_EQ(v.empresa, "");
    EXPECT_FALSE(multiEntidade());
    // Read only: reading never creates the key.
    EXPECT_FALSE(chaveExiste());
}

// Each case overwrites both values in the same key. The REG_EXPAND_SZ case shows that an
// expandable string is read like a plain REG_SZ one.
TEST_F(RegistroOrla8, MultEEmpresaLidosDoUsuarioAtual) {
    struct Caso {
        const wchar_t* mult;
        DWORD tipoMult;
        const wchar_t* empresa;
        bool multiEntidadeEsperado;
        const char* empresaEsperada;
    };
    const Caso casos[] = {
        {L"SIM", REG_SZ, L"3", true, "3"},
        {L"SIM", REG_EXPAND_SZ, L"12", true, "12"},
        // Only "SIM" itself turns the mode on.
        {L"NAO", REG_SZ, L"7", false, "7"},
        {L"sim", REG_SZ, L"", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresaEsperada);
        gravar(L"MULT", c.tipoMult, c.mult);
        gravar(L"EMPRESA", REG_SZ, c.empresa);
        const ValoresUsuario v = lerValoresUsuario();
        // Both the method on the values just read and the free function are checked. The free
        // function reads the registry again on its own.
        EXPECT_EQ(v.multiEntidade(), c.multiEntidadeEsperado);
        EXPECT_EQ(multiEntidade(), c.multiEntidadeEsperado);
        EXPECT_EQ(v.empresa, c.empresaEsperada);
    }
}

#endif

// A file missing from an existing folder, and a default-constructed path, both give empty values
// instead of failing.
TEST(ValoresUsuario, ArquivoAusenteOuSemCaminhoLeVazio) {
    PastaTemporaria pasta;
    EXPECT_FALSE(ValoresUsuarioIni(pasta / "orla8.ini").ler().multiEntidade());
    EXPECT_EQ(ValoresUsuarioIni(fs::path{}).ler().empresa, "");
}

}  // namespace
}  // namespace siga::settings

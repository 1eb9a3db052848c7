#pragma once
// The current user's ORLA8 values: "MULT" ("SIM" when the accounting installation keeps
// several entities in one database) and "EMPRESA" (the entity selected in the accounting
// system). On Windows they are in the registry key Software\ORLA8 of the current user;
// elsewhere in the INI file orla8.ini, section "ORLA8", in the user's configuration
// folder. Read only. Absent values read as empty: single-entity mode.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace siga::settings {

inline constexpr std::string_view kValorMult = "MULT";
inline constexpr std::string_view kValorEmpresa = "EMPRESA";
inline constexpr std::string_view kSecaoOrla8 = "ORLA8";

struct ValoresUsuario {
    std::string mult;     // "MULT"
    std::string empresa;  // "EMPRESA"

    // Multi-entity mode: "MULT" equals "SIM".
    bool multiEntidade() const { return mult == "SIM"; }
};

// Where the user's values come from.
class FonteValoresUsuario {
public:
    virtual ~FonteValoresUsuario() = default;
    virtual ValoresUsuario ler() const = 0;
};

// The values in an INI file (section "ORLA8"). An absent file gives empty values.
class ValoresUsuarioIni : public FonteValoresUsuario {
public:
    explicit ValoresUsuarioIni(std::filesystem::path arquivo);
    // $XDG_CONFIG_HOME/orla8/orla8.ini, else $HOME/.config/orla8/orla8.ini; empty when
    // neither variable is set.
    static std::filesystem::path arquivoPadrao();
    const std::filesystem::path& arquivo() const { return arquivo_; }
    ValoresUsuario ler() const override;

private:
    std::filesystem::path arquivo_;
};

#ifdef _WIN32
// The values of HKEY_CURRENT_USER\Software\ORLA8.
class ValoresUsuarioRegistro : public FonteValoresUsuario {
public:
    ValoresUsuario ler() const override;
};
#endif

// This platform's source: the registry on Windows, the INI file elsewhere.
std::unique_ptr<FonteValoresUsuario> fonteValoresUsuarioPadrao();

// The current user's values from this platform's source.
ValoresUsuario lerValoresUsuario();

// Multi-entity mode of the current user: "MULT" equals "SIM".
bool multiEntidade();

}  // namespace siga::settings

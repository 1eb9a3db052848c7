#pragma once
// Section "ORLA" of orla.ini, the accounting installation's settings file, and the values
// derived from it that the folder resolution uses.
//
// Besides the installation's nine keys, the same section holds the connection's user
// name, password and role ("Usuario", "Senha", "Papel"); when absent they take the
// accounting installation's usual values. The password is never written to a log or
// shown: nothing here prints it.
#include <filesystem>
#include <string>
#include <string_view>

namespace siga::settings {

inline constexpr std::string_view kSecaoOrla = "ORLA";
inline constexpr std::string_view kArquivoOrlaIni = "orla.ini";

struct OrlaIni {
    // The file the values came from (named in messages).
    std::filesystem::path arquivo = std::filesystem::path(kArquivoOrlaIni);

    std::string ano;                      // "Ano": exercise year, four digits
    std::string servidor;                 // "Servidor": empty means a local database
    std::string servidorTabdef;           // "ServidorTABDEF"
    std::string soServidor = "WINDOWS";   // "SO_Servidor"
    std::string caminhoBaseDados;         // "Caminho_Base_Dados" (CB)
    std::string diretorioServidor;        // "Diretorio_Servidor" (DS)
    std::string caminhoBaseDadosTabdef;   // "Caminho_Base_Dados_TABDEF"
    std::string diretorioServidorTabdef;  // "Diretorio_Servidor_TABDEF"
    std::string dll;                      // "DLL": client library file name

    std::string usuario = "KVTRMBQ5";     // "Usuario"
    std::string senha = "wolk";           // "Senha" (never shown)
    std::string papel = "RoleName";       // "Papel": the connection's role

    // Reads section "ORLA" of the file; an absent file or key leaves the default.
    // Throws ErroArquivoConfiguracao when the file exists but is not a settings file.
    static OrlaIni ler(const std::filesystem::path& arquivo);

    // The year Y. Throws ErroValorConfiguracao, naming the file and the value, when
    // "Ano" is empty or not a number.
    int anoNumero() const;

    // Server mode: "Servidor" is not empty.
    bool modoServidor() const { return !servidor.empty(); }
    // S: "/" when "SO_Servidor" is exactly "LINUX", else "\".
    char separadorServidor() const { return soServidor == "LINUX" ? '/' : '\\'; }

    // ST: "ServidorTABDEF", or "Servidor" when it is empty.
    std::string servidorTabdefEfetivo() const;
    // "Diretorio_Servidor_TABDEF", or "Diretorio_Servidor" when it is empty or blank.
    std::string diretorioServidorTabdefEfetivo() const;
    // CT: "Caminho_Base_Dados_TABDEF", or the base root when it is empty.
    std::string caminhoBaseDadosTabdefEfetivo() const;

    std::string raizBase() const;      // root of "Caminho_Base_Dados"
    std::string raizServidor() const;  // root of "Diretorio_Servidor"
    std::string raizTabelas() const;   // root of the effective "Diretorio_Servidor_TABDEF"
};

// The folder text up to and including the first "ORLA_8" (found without regard to case),
// that occurrence in capitals; the whole text when it has none.
// "C:\orla_8\DADOS\" gives "C:\ORLA_8".
std::string raizOrla(std::string_view pasta);

}  // namespace siga::settings

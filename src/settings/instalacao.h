#pragma once
// The installation folder: where orla.ini, the help file and LOG_ERROS.XML live.
//
// It is the folder of the executable, unless the environment variable ORLA_INSTALACAO
// names another, or the command line does ("--instalacao"), which wins over the variable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "settings/caminho.h"
#include "settings/orla_ini.h"

namespace siga::settings {

inline constexpr std::string_view kVariavelInstalacao = "ORLA_INSTALACAO";
inline constexpr std::string_view kArquivoTcmbaParam = "TCMBAPARAM.ini";

// The folder of the running program (Linux: /proc/self/exe; Windows: GetModuleFileNameW).
// Throws ErroConfiguracao when the system does not tell it.
std::filesystem::path pastaDoExecutavel();

// The value of an environment variable as UTF-8; nullopt when it is unset or empty.
std::optional<std::string> variavelAmbiente(std::string_view nome);

// The precedence, apart from where the values come from: the explicit folder, else the
// variable's folder, else the executable's. Empty texts count as absent. The result is
// absolute.
std::filesystem::path escolherPastaInstalacao(const std::optional<std::string>& explicita,
                                              const std::optional<std::string>& variavel,
                                              const std::filesystem::path& pastaExecutavel);

class Instalacao {
public:
    explicit Instalacao(std::filesystem::path pasta);

    // The installation of this run: `explicita` (from "--instalacao"), else
    // ORLA_INSTALACAO, else the executable's folder.
    static Instalacao localizar(const std::optional<std::string>& explicita = std::nullopt);

    const std::filesystem::path& pasta() const { return pasta_; }
    std::filesystem::path arquivoOrlaIni() const;

    // orla.ini, read at each call (the file is small and the user may fix it meanwhile).
    OrlaIni orlaIni() const;

    // CAMINHO(kind) over this installation's orla.ini.
    std::string CAMINHO(std::string_view tipo,
                        char separadorCliente = separadorClientePadrao()) const;

    // TCMBAPARAM.ini in the exercise data folder: CAMINHO("D") followed by "TCMBAPARAM.ini".
    std::filesystem::path arquivoTcmbaParam() const;

private:
    std::filesystem::path pasta_;
};

}  // namespace siga::settings

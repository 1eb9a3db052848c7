#pragma once
// Errors of the settings layer. Every message is Portuguese and names the file or the
// folder involved, so the user can tell what to fix.
#include <stdexcept>
#include <string>

namespace siga::settings {

// Base of every error raised here.
class ErroConfiguracao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A settings file that cannot be read or written, or that is not a settings file.
class ErroArquivoConfiguracao : public ErroConfiguracao {
public:
    using ErroConfiguracao::ErroConfiguracao;
};

// A folder the installation expects could not be created.
class ErroCriarDiretorio : public ErroConfiguracao {
public:
    using ErroConfiguracao::ErroConfiguracao;
};

// A value of orla.ini that a folder needs is missing or malformed ("Ano", a kind's year offset).
class ErroValorConfiguracao : public ErroConfiguracao {
public:
    using ErroConfiguracao::ErroConfiguracao;
};

}  // namespace siga::settings

#include <system_error>

namespace siga::settings {

// The cause of a system failure in Portuguese (platform::descricaoErroSistema).
std::string descricaoErroSistema(const std::error_code& erro);

}  // namespace siga::settings

/*
 * Finds the installation folder and reaches the settings files inside it. On Windows the program's
 * path and environment variables come from the wide-character API and are converted to UTF-8;
 * elsewhere /proc/self/exe and getenv are used. localizar gathers the explicit folder and the
 * variable, escolherPastaInstalacao applies the precedence, and each Instalacao method that needs
 * orla.ini reads it again.
 */
#include "settings/instalacao.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include "platform/api_windows.h"
#endif

#include "settings/caminhos_utf8.h"
#include "settings/erros.h"

namespace siga::settings {

namespace fs = std::filesystem;

#ifdef _WIN32

fs::path pastaDoExecutavel() {
    // GetModuleFileNameW returns the buffer size when the path was cut off. The buffer therefore
    // doubles from MAX_PATH until the result fits, giving up at 32768 wide characters.
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) throw ErroConfiguracao("Não foi possível obter a pasta do programa.");
        if (n < buf.size()) return fs::path(std::wstring(buf.data(), n)).parent_path();
        if (buf.size() >= 32768) throw ErroConfiguracao("Não foi possível obter a pasta do programa.");
        buf.resize(buf.size() * 2);
    }
}

std::optional<std::string> variavelAmbiente(std::string_view nome) {
    std::wstring wnome = caminhoDeUtf8(nome).wstring();
    DWORD n = GetEnvironmentVariableW(wnome.c_str(), nullptr, 0);
    // The first call asks for the size including the terminator; the second returns the length
    // without it, which the resize keeps.
    if (n <= 1) return std::nullopt;  // unset (0) or empty (1: just the terminator)
    std::wstring valor(n, L'\0');
    n = GetEnvironmentVariableW(wnome.c_str(), valor.data(), n);
    valor.resize(n);
    if (valor.empty()) return std::nullopt;
    // The wide value goes through a path to become UTF-8.
    return utf8DeCaminho(fs::path(valor));
}

#else

fs::path pastaDoExecutavel() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw ErroConfiguracao("Não foi possível obter a pasta do programa: " +
                                   descricaoErroSistema(ec) + ".");
    return exe.parent_path();
}

std::optional<std::string> variavelAmbiente(std::string_view nome) {
    // The bytes are returned as they are, taken to be UTF-8 already.
    const char* v = std::getenv(std::string(nome).c_str());
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::string(v);
}

#endif

fs::path escolherPastaInstalacao(const std::optional<std::string>& explicita,
                                 const std::optional<std::string>& variavel,
                                 const fs::path& pastaExecutavel) {
    fs::path escolhida = pastaExecutavel;
    if (explicita && !explicita->empty())
        escolhida = caminhoDeUtf8(*explicita);
    else if (variavel && !variavel->empty())
        escolhida = caminhoDeUtf8(*variavel);
    std::error_code ec;
    fs::path absoluta = fs::absolute(escolhida, ec);
    // fs::absolute resolves against the current folder; when it fails, the chosen path is kept as
    // given, possibly relative.
    return ec ? escolhida : absoluta;
}

Instalacao::Instalacao(fs::path pasta) : pasta_(std::move(pasta)) {}

Instalacao Instalacao::localizar(const std::optional<std::string>& explicita) {
    std::optional<std::string> variavel = variavelAmbiente(kVariavelInstalacao);
    // The executable's folder is asked for only when nothing else names the installation.
    if ((explicita && !explicita->empty()) || variavel)
        return Instalacao(escolherPastaInstalacao(explicita, variavel, {}));
    return Instalacao(escolherPastaInstalacao(std::nullopt, std::nullopt, pastaDoExecutavel()));
}

fs::path Instalacao::arquivoOrlaIni() const { return pasta_ / caminhoDeUtf8(kArquivoOrlaIni); }

OrlaIni Instalacao::orlaIni() const { return OrlaIni::ler(arquivoOrlaIni()); }

std::string Instalacao::CAMINHO(std::string_view tipo, char separadorCliente) const {
    return settings::CAMINHO(orlaIni(), tipo, separadorCliente);
}

fs::path Instalacao::arquivoTcmbaParam() const {
    // The data folder and the file name are joined as text, not with the path operator, and
    // CAMINHO may create the data folder.
    return caminhoDeUtf8(CAMINHO("D") + std::string(kArquivoTcmbaParam));
}

}  // namespace siga::settings

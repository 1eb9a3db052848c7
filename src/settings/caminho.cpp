/*
 * Turns a path kind, in any letter case, into a folder path built from the ORLA settings.
 * `ini.modoServidor()` chooses between a server layout and a local layout. Each resolution returns
 * the path and, for some kinds, a folder that `CAMINHO` creates before handing back the path. Year
 * folders are "ARQ" plus the exercise year, moved back a number of years for the previous-year
 * kinds. `tiposCaminho` lists the kinds with a description and a flag.
 */
#include "settings/caminho.h"

#include <filesystem>
#include <system_error>

#include "format/texto.h"
#include "settings/caminhos_utf8.h"

namespace siga::settings {

namespace {

bool terminaCom(std::string_view texto, char c) { return !texto.empty() && texto.back() == c; }

// For example, 2024 gives "ARQ2024".
std::string arq(int ano) { return "ARQ" + std::to_string(ano); }

// n of a "DA"/"BA" kind: the number after the first two letters, 1 when nothing follows.
int deslocamentoAno(std::string_view tipo) {
    std::string_view resto = tipo.substr(2);
    if (resto.empty()) return 1;
    bool numero = resto.size() <= 4;
    for (char c : resto) numero = numero && c >= '0' && c <= '9';
    if (!numero)
        throw ErroValorConfiguracao("Tipo de caminho inválido: \"" + std::string(tipo) +
                                    "\" (depois de \"" + std::string(tipo.substr(0, 2)) +
                                    "\" deve vir um número de anos).");
    int n = 0;
    for (char c : resto) n = n * 10 + (c - '0');
    return n;
}

// The offset of a "B2A", "B3A" or "B4A" kind; 0 when the kind is none of them.
int deslocamentoBnA(std::string_view tipo) {
    // Matching is by prefix, and the offset is the digit in the middle: "B3A" gives 3.
    for (std::string_view p : {"B2A", "B3A", "B4A"})
        if (tipo.starts_with(p)) return p[1] - '0';
    return 0;
}

// The "TABDEF" folder under a root.
std::string tabdef(const std::string& raiz, char sep) {
    std::string pasta = "TABDEF";
    pasta += sep;
    return terminaCom(raiz, sep) ? raiz + pasta : raiz + sep + pasta;
}

// Two separators are in play. `s` is used for paths as the server sees them, prefixed with
// "servidor:", and `c` for paths seen from this machine under `diretorioServidor`. The year is
// read afresh on each use.
ResolucaoCaminho modoServidor(const OrlaIni& ini, const std::string& k, char c) {
    const char s = ini.separadorServidor();
    const std::string& ds = ini.diretorioServidor;
    const std::string& cb = ini.caminhoBaseDados;
    const std::string sv = ini.servidor + ":";
    auto y = [&] { return ini.anoNumero(); };
    auto cliente = [&](const std::string& sub) { return ds + arq(y()) + c + sub + c; };

    // For example, with diretorioServidor "X:\ORLA\", year 2024 and '\\', the result is
    // "X:\ORLA\ARQ2024\".
    if (k == "D") return {ds + arq(y()) + c, {}};
    if (k == "B") return {sv + cb + arq(y()) + s, {}};
    if (k.starts_with("DA")) {
        int n = deslocamentoAno(k);
        return {ds + arq(y() - n) + c, {}};
    }
    if (k.starts_with("BA")) {
        int n = deslocamentoAno(k);
        return {sv + cb + arq(y() - n) + s, {}};
    }
    // Reached only when the kind is none of the ones checked above, since `deslocamentoBnA`
    // returns 0 for anything else.
    if (int m = deslocamentoBnA(k)) return {sv + cb + arq(y() - m) + s, {}};
    if (k == "TD") return {tabdef(ini.raizTabelas(), c), {}};
    if (k == "TB") {
        std::string junto = ini.servidorTabdefEfetivo() + ":" + ini.caminhoBaseDadosTabdefEfetivo();
        // A base already ending in a separator gets no second one.
        if (terminaCom(junto, '\\') || terminaCom(junto, s)) return {junto + "TABDEF" + s, {}};
        return {junto + s + "TABDEF" + s, {}};
    }
    if (k == "BK") return {cb + arq(y()) + s, {}};
    if (k == "BKA") return {cb + arq(y() - 1) + s, {}};
    if (k == "BKT") return {cb + arq(y()) + s + "TEMP" + s, {}};
    // The second value asks `CAMINHO` to create this client-side BCK folder.
    if (k == "BKAD") {
        std::string p = cliente("BCK");
        return {p, p};
    }
    // Returns the server's view of BCK but creates the same folder as seen from this machine,
    // because only that path can be created from here.
    if (k == "BKAB") return {cb + arq(y()) + s + "BCK" + s, cliente("BCK")};
    if (k == "AP") return {ds, {}};
    if (k == "TPD") {
        std::string p = cliente("TEMP");
        return {p, p};
    }
    if (k == "TPB") return {cb + arq(y()) + s + "TEMP" + s, cliente("TEMP")};
    if (k == "DE") {
        std::string p = cliente("EXPORTA");
        return {p, p};
    }
    if (k == "DI") {
        std::string p = cliente("IMPORTA");
        return {p, p};
    }
    if (k == "RTM") {
        std::string p = ds + "RTM" + c;
        return {p, p};
    }
    if (k == "EXE") {
        std::string r = ini.raizServidor();
        return {terminaCom(r, c) ? r : r + c, {}};
    }
    // An unknown kind resolves to an empty path with nothing to create.
    return {};
}

// All paths here hang off `caminhoBaseDados` with the client separator. Data and database kinds,
// and the backup kinds, fall to the same year folder.
ResolucaoCaminho modoLocal(const OrlaIni& ini, const std::string& k, char c) {
    const std::string& cb = ini.caminhoBaseDados;
    auto y = [&] { return ini.anoNumero(); };
    auto criada = [&](const std::string& sub) -> ResolucaoCaminho {
        std::string p = cb + arq(y()) + c + sub + c;
        return {p, p};
    };

    if (k == "B" || k == "D" || k == "BK") return {cb + arq(y()) + c, {}};
    if (k.starts_with("BA") || k.starts_with("DA")) {
        int n = deslocamentoAno(k);
        return {cb + arq(y() - n) + c, {}};
    }
    if (int m = deslocamentoBnA(k)) return {cb + arq(y() - m) + c, {}};
    if (k == "AP") return {cb, {}};
    // Both views of the backup folder are one local folder, which is created.
    if (k == "BKAD" || k == "BKAB") return criada("BCK");
    if (k == "TPB" || k == "TPD") return criada("TEMP");
    if (k == "DE") return criada("EXPORTA");
    if (k == "DI") return criada("IMPORTA");
    if (k == "RTM") {
        std::string p = cb + "RTM" + c;
        return {p, p};
    }
    if (k == "EXE") {
        std::string r = ini.raizBase();
        return {terminaCom(r, c) ? r : r + c, {}};
    }
    // Everything else, TD and TB included, is the court tables folder.
    return {tabdef(ini.raizBase(), c), {}};
}

}  // namespace

// Chosen at compile time: backslash on Windows, slash elsewhere.
char separadorClientePadrao() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

ResolucaoCaminho resolverCaminho(const OrlaIni& ini, std::string_view tipo, char separadorCliente) {
    // Upper-casing makes "da2" and "DA2" the same kind.
    const std::string k = format::maiusculasAscii(tipo);
    return ini.modoServidor() ? modoServidor(ini, k, separadorCliente)
                              : modoLocal(ini, k, separadorCliente);
}

std::string CAMINHO(const OrlaIni& ini, std::string_view tipo, char separadorCliente) {
    ResolucaoCaminho r = resolverCaminho(ini, tipo, separadorCliente);
    // Any error from creating the folder propagates, and no path is returned.
    if (!r.pastaACriar.empty()) criarPasta(r.pastaACriar);
    return r.caminho;
}

// Returns at once for an existing folder. Otherwise it creates a single level and checks again, so
// a failed creation, or a file in the way, throws `ErroCriarDiretorio`.
void criarPasta(const std::string& pasta) {
    namespace fs = std::filesystem;
    const fs::path p = caminhoDeUtf8(pasta);
    std::error_code ec;
    if (fs::is_directory(p, ec)) return;
    fs::create_directory(p, ec);  // one level only: the parent must exist
    if (ec || !fs::is_directory(p, ec))
        throw ErroCriarDiretorio("Não é possível criar o diretório: " + pasta);
}

const std::vector<TipoCaminho>& tiposCaminho() {
    // Built on the first call and shared after that; the DA and BA entries stand for their
    // numbered forms such as DA2.
    static const std::vector<TipoCaminho> tipos = {
        {"D", "pasta de dados do exercício", true},
        {"B", "base de dados do exercício", true},
        {"TD", "pasta das tabelas do tribunal (TABDEF)", true},
        {"DA", "pasta de dados de exercício anterior (DA2: dois anos antes)", false},
        {"BA", "base de dados de exercício anterior (BA2: dois anos antes)", false},
        {"B2A", "base de dados de dois exercícios antes", false},
        {"B3A", "base de dados de três exercícios antes", false},
        {"B4A", "base de dados de quatro exercícios antes", false},
        {"TB", "base das tabelas (TABDEF) no servidor", false},
        {"BK", "pasta do exercício no servidor (cópia de segurança)", false},
        {"BKA", "pasta do exercício anterior no servidor (cópia de segurança)", false},
        {"BKT", "pasta temporária do exercício no servidor", false},
        {"BKAD", "pasta de cópias de segurança (BCK), vista desta máquina", false},
        {"BKAB", "pasta de cópias de segurança (BCK), vista pelo servidor", false},
        {"AP", "pasta base da instalação", false},
        {"TPD", "pasta temporária (TEMP), vista desta máquina", false},
        {"TPB", "pasta temporária (TEMP), vista pelo servidor", false},
        {"DE", "pasta de exportação (EXPORTA)", false},
        {"DI", "pasta de importação (IMPORTA)", false},
        {"RTM", "pasta RTM", false},
        {"EXE", "pasta dos programas (raiz ORLA_8)", false},
    };
    return tipos;
}

}  // namespace siga::settings

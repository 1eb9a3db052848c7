#include "database/motor_embutido.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace siga::database {

namespace fs = std::filesystem;

namespace {

std::string pastaPreparada;

#ifndef _WIN32

// The system's Firebird 3 folder: the one the build found, then the usual places.
fs::path raizDoSistema() {
    const char* candidatos[] = {
#ifdef SIGA_FIREBIRD_RAIZ
        SIGA_FIREBIRD_RAIZ,
#endif
        "/usr/lib/x86_64-linux-gnu/firebird/3.0", "/usr/lib/aarch64-linux-gnu/firebird/3.0",
        "/usr/lib64/firebird", "/opt/firebird"};
    std::error_code ec;
    for (const char* c : candidatos) {
        const fs::path r(c);
        if (fs::is_regular_file(r / "intl" / "fbintl.conf", ec) && fs::is_regular_file(r / "intl" / "libfbintl.so", ec))
            return r;
    }
    return {};
}

fs::path pastaCache() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') return fs::path(x);
    if (const char* h = std::getenv("HOME"); h && *h == '/') return fs::path(h) / ".cache";
    return {};
}

std::string lerTudo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the file whole under a name of this process and renames it: another process
// preparing the same folder at the same time never sees half a file.
void gravarSeDiferente(const fs::path& destino, const std::string& conteudo) {
    std::error_code ec;
    if (fs::is_regular_file(destino, ec) && lerTudo(destino) == conteudo) return;
    const fs::path tmp = destino.string() + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << conteudo;
        if (!out) throw std::runtime_error("gravação");
    }
    fs::rename(tmp, destino);
}

void preparar() {
    if (const char* f = std::getenv("FIREBIRD"); f && *f) return;
    const fs::path sistema = raizDoSistema();
    const fs::path cache = pastaCache();
    if (sistema.empty() || cache.empty()) return;
    const fs::path raiz = cache / "siga" / "firebird3";
    fs::create_directories(raiz / "intl");
    // The engine reads firebird.conf and the character sets from the folder FIREBIRD
    // names; its plugins, messages and lock files stay where the system keeps them.
    // DefaultDbCachePages: each attachment keeps its own page cache in this mode; the
    // size is the one the default mode gives the shared cache.
    gravarSeDiferente(raiz / "firebird.conf", std::string("# Gerado pelo siga: cada processo abre a base compartilhada.\n"
                                                          "ServerMode = ") +
                                                  kModoMotorEmbutido +
                                                  "\nDefaultDbCachePages = 2048\nUdfAccess = None\n");
    // The engine loads the character sets' module only from inside its own folder, and
    // not through a link: real copies.
    gravarSeDiferente(raiz / "intl" / "fbintl.conf", lerTudo(sistema / "intl" / "fbintl.conf"));
    gravarSeDiferente(raiz / "intl" / "libfbintl.so", lerTudo(sistema / "intl" / "libfbintl.so"));
    if (::setenv("FIREBIRD", raiz.c_str(), 1) == 0) pastaPreparada = raiz.string();
}

#endif

}  // namespace

void prepararMotorEmbutido() {
    static std::once_flag uma;
    std::call_once(uma, [] {
#ifndef _WIN32
        try {
            preparar();
        } catch (const std::exception&) {
            // The system's own configuration stays: one process at a time on a file.
        }
#endif
    });
}

std::string pastaMotorEmbutido() { return pastaPreparada; }

}  // namespace siga::database

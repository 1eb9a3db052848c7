#include "database/cliente_firebird.h"

#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include "database/erro.h"
#include "format/win1252.h"
#include "settings/caminhos_utf8.h"
#include "settings/instalacao.h"

#ifdef _WIN32
#include "platform/api_windows.h"

#include <filesystem>
#include <vector>
#else
#include <dlfcn.h>
#endif

namespace siga::database {

namespace {

#ifdef _WIN32
const char* const kBibliotecaPadrao = "fbclient.dll";
#else
const char* const kBibliotecaPadrao = "libfbclient.so.2";
#endif

using FbGetMaster = Firebird::IMaster* (*)();

}  // namespace

ClienteFirebird& ClienteFirebird::obter(const std::string& biblioteca) {
    static std::mutex m;
    static std::map<std::string, std::unique_ptr<ClienteFirebird>> carregadas;
    std::lock_guard<std::mutex> trava(m);
    const std::string nome = biblioteca.empty() ? kBibliotecaPadrao : biblioteca;
    auto it = carregadas.find(nome);
    if (it == carregadas.end()) {
        it = carregadas.emplace(nome, std::unique_ptr<ClienteFirebird>(new ClienteFirebird(nome))).first;
    }
    return *it->second;
}

#ifdef _WIN32
namespace {

// The file name as Windows takes it: orla.ini's "DLL" is UTF-8 here, and a folder with
// accents must reach LoadLibraryW as the same characters.
std::wstring largo(const std::string& utf8) {
    if (utf8.empty()) return {};
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw ErroBanco("O nome da biblioteca cliente do Firebird é longo demais.");
    const int tamanho = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), tamanho, nullptr, 0);
    if (n <= 0)
        throw ErroBanco("O nome da biblioteca cliente do Firebird \"" + utf8 + "\" não é um texto UTF-8 válido.");
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), tamanho, w.data(), n);
    return w;
}

template <typename F>
F simbolo(HMODULE h, const char* nome) {
    // Through a generic function pointer: FARPROC's own type says nothing of the symbol's.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(h, nome)));
}

// Why one place gave no client, in the user's words.
std::string motivo(DWORD erro) {
    switch (erro) {
        case ERROR_MOD_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return "não encontrado";
        case ERROR_BAD_EXE_FORMAT: return "não é de 64 bits";
        default: return "não carregou (erro " + std::to_string(erro) + ")";
    }
}

}  // namespace
#endif

ClienteFirebird::ClienteFirebird(const std::string& nome) {
    FbGetMaster obterMaster = nullptr;
#ifdef _WIN32
    // The 64-bit client of Firebird 3: beside siga.exe, then wherever the system finds
    // it, then the file orla.ini's "DLL" names (the accounting system's own setting, often
    // its 32-bit client, which this program cannot use).
    struct Lugar {
        std::wstring arquivo;
        std::string descricao;
        DWORD flags;
    };
    std::vector<Lugar> lugares;
    try {
        const std::filesystem::path aoLado = settings::pastaDoExecutavel() / kBibliotecaPadrao;
        lugares.push_back({aoLado.wstring(), settings::utf8DeCaminho(aoLado), LOAD_WITH_ALTERED_SEARCH_PATH});
    } catch (const std::exception&) {
        // No folder of the program: the other places remain.
    }
    lugares.push_back({largo(kBibliotecaPadrao), std::string(kBibliotecaPadrao) + " no caminho de busca do sistema", 0});
    if (nome != kBibliotecaPadrao) {
        const std::wstring w = largo(nome);
        const bool absoluto = std::filesystem::path(w).is_absolute();
        lugares.push_back({w, nome + " (chave DLL do orla.ini)", absoluto ? DWORD{LOAD_WITH_ALTERED_SEARCH_PATH} : 0});
    }
    HMODULE h = nullptr;
    std::string procurados;
    for (const Lugar& l : lugares) {
        h = LoadLibraryExW(l.arquivo.c_str(), nullptr, l.flags);
        if (h) {
            obterMaster = simbolo<FbGetMaster>(h, "fb_get_master_interface");
            if (obterMaster) break;
            FreeLibrary(h);
            h = nullptr;
            procurados += (procurados.empty() ? "" : "; ") + l.descricao + " (não é um cliente do Firebird 3)";
            continue;
        }
        const DWORD erro = GetLastError();
        procurados += (procurados.empty() ? "" : "; ") + l.descricao + " (" + motivo(erro) + ")";
    }
    if (!h) {
        throw ErroBanco("O cliente do Firebird (fbclient.dll do Firebird 3, 64 bits) não foi encontrado. Procurado em: " +
                        procurados + ". Copie o fbclient.dll do Firebird 3 de 64 bits para a pasta do siga.exe.");
    }
#else
    void* h = dlopen(nome.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!h) {
        const char* e = dlerror();
        throw ErroBanco("Não foi possível carregar a biblioteca cliente do Firebird \"" + nome +
                        "\": " + (e ? e : "erro desconhecido"));
    }
    obterMaster = reinterpret_cast<FbGetMaster>(dlsym(h, "fb_get_master_interface"));
    if (!obterMaster) dlclose(h);
#endif
    if (!obterMaster) {
        throw ErroBanco("A biblioteca \"" + nome + "\" não é um cliente Firebird 3 (falta fb_get_master_interface).");
    }
    handle_ = h;
    // The SQL code of an error is only told by the legacy interface.
#ifdef _WIN32
    isc_sqlcode_ = simbolo<FnCodigoSql>(h, "isc_sqlcode");
#else
    isc_sqlcode_ = reinterpret_cast<FnCodigoSql>(dlsym(h, "isc_sqlcode"));
#endif
    master_ = obterMaster();
    util_ = master_->getUtilInterface();
    provider_ = master_->getDispatcher();
}

std::string ClienteFirebird::mensagem(Firebird::IStatus* status) const {
    char buf[2048];
    unsigned n = util_->formatStatus(buf, sizeof buf, status);
    std::string texto(buf, n < sizeof buf ? n : sizeof buf - 1);
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r' || texto.back() == ' ')) texto.pop_back();
    // The engine's messages are ASCII, but names and values quoted in them come in the
    // connection's character set.
    if (!format::utf8Valido(texto)) texto = format::win1252ParaUtf8(texto);
    return texto;
}

void ClienteFirebird::falhar(const Firebird::FbException& e, const std::string& contexto) const {
    const intptr_t* v = e.getStatus()->getErrors();
    long gds = (v && v[0] == isc_arg_gds) ? static_cast<long>(v[1]) : 0;
    bool bloqueio = false;
    // Every code of the vector: a lock time-out comes behind a generic first code.
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        const intptr_t valor = *p++;
        if (tipo == isc_arg_gds && (valor == isc_lock_conflict || valor == isc_deadlock || valor == isc_lock_timeout ||
                                    valor == isc_update_conflict))
            bloqueio = true;
        if (tipo == isc_arg_cstring) ++p;  // length, then the text
    }
    throw ErroBanco(contexto + ": " + mensagem(e.getStatus()), codigoSql(v), gds, bloqueio);
}

int ClienteFirebird::codigoSql(const std::intptr_t* erros) const {
    if (!isc_sqlcode_ || !erros || erros[0] != isc_arg_gds || erros[1] == 0) return 0;
    return static_cast<int>(isc_sqlcode_(erros));
}

}  // namespace siga::database

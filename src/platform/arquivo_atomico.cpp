#include "platform/arquivo_atomico.h"

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#ifdef _WIN32
#include "platform/api_windows.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/erro_sistema.h"

namespace fs = std::filesystem;

namespace siga::platform {

namespace {

// Large enough that a court file of a few hundred thousand lines takes a few thousand
// system calls, small enough to be nothing beside the rows being read.
constexpr std::size_t kCapacidade = 64 * 1024;

// The target's name as part of the temporary one is cut at this many units (bytes on
// POSIX, UTF-16 units on Windows), so the temporary name stays within the 255 a folder
// entry may have.
constexpr std::size_t kNomeMaximo = 200;

constexpr const char* kCriar = "Não foi possível criar o arquivo";
constexpr const char* kGravar = "Falha ao gravar o arquivo";
constexpr const char* kFechar = "Falha ao fechar o arquivo";
constexpr const char* kSubstituir = "Não foi possível gravar o arquivo";

std::string utf8(const fs::path& caminho) {
    const std::u8string u = caminho.u8string();
    return std::string(u.begin(), u.end());
}

ErroArquivo erro(const char* acao, const fs::path& arquivo, std::error_code codigo) {
    return ErroArquivo(arquivo, codigo,
                       std::string(acao) + " \"" + utf8(arquivo) + "\": " +
                           descricaoErroSistema(codigo) + ".");
}

// The target's name, cut without splitting a character.
fs::path nomeEncurtado(const fs::path& nome) {
    fs::path::string_type texto = nome.native();
    if (texto.size() <= kNomeMaximo) return nome;
    std::size_t n = kNomeMaximo;
#ifdef _WIN32
    if (texto[n] >= 0xDC00 && texto[n] <= 0xDFFF) --n;  // second half of a surrogate pair
#else
    while (n > 0 && (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80) --n;
#endif
    texto.resize(n);
    return fs::path(texto);
}

// Sixteen hex digits that differ from one call to the next and from one process to
// another, so two writers of one folder never pick the same temporary name.
std::string marcaAleatoria() {
    static std::atomic<std::uint64_t> contador{0};
    std::uint64_t valor = 0;
    try {
        std::random_device fonte;
        valor = (static_cast<std::uint64_t>(fonte()) << 32) ^ fonte();
    } catch (const std::exception&) {
        // No source of randomness (no descriptor left for it...): the clock and the
        // counter still differ, and a name taken by another writer is tried again.
    }
    valor ^= static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    valor ^= (contador.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull;
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(valor));
    return texto;
}

fs::path nomeTemporario(const fs::path& destino) {
    fs::path nome(".");
    nome += nomeEncurtado(destino.filename());
    nome += "." + marcaAleatoria() + ".tmp";
    return destino.parent_path() / nome;
}

#ifdef _WIN32
// Tries and pause between them when the target is held open: about two seconds in all.
constexpr int kTentativasSubstituir = 20;
constexpr DWORD kEsperaSubstituirMs = 100;

// Access denied on a rename over an existing file is also what a read-only file or a
// folder without permission gives: the file is held open by another program when it
// cannot be opened for deletion even sharing everything.
bool abertoEmOutroPrograma(const fs::path& arquivo) {
    HANDLE h = CreateFileW(arquivo.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}
#endif

#ifndef _WIN32
// Makes the rename itself durable. A file system that cannot do it (some network ones)
// is not an error: the file is already in place.
void sincronizarPasta(const fs::path& pasta) {
    const int fd = ::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    while (::fsync(fd) != 0 && errno == EINTR) {
    }
    ::close(fd);
}
#endif

}  // namespace

ErroArquivo::ErroArquivo(fs::path arquivo, std::error_code codigo, const std::string& mensagem)
    : std::runtime_error(mensagem),
      arquivo_(std::move(arquivo)),
      codigo_(codigo),
      causa_(descricaoErroSistema(codigo)) {}

ArquivoAtomico::ArquivoAtomico(fs::path destino) : destino_(std::move(destino)) {
    std::error_code ec;
    if (!destino_.has_filename() || fs::is_directory(fs::status(destino_, ec)))
        throw erro(kCriar, destino_, std::make_error_code(std::errc::is_a_directory));

#ifdef _WIN32
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int tentativa = 0;; ++tentativa) {
        temporario_ = nomeTemporario(destino_);
        h = CreateFileW(temporario_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) break;
        const std::error_code codigo = ultimoErroSistema();
        const bool outroTemporario =
            codigo.value() == ERROR_FILE_EXISTS || codigo.value() == ERROR_ALREADY_EXISTS;
        if (!outroTemporario || tentativa >= 16) throw erro(kCriar, destino_, codigo);
    }
    identificador_ = h;
#else
    // An existing target keeps its permissions; a new one gets the usual ones, less the
    // umask.
    struct stat atual {};
    const bool substitui = ::stat(destino_.c_str(), &atual) == 0 && S_ISREG(atual.st_mode);
    for (int tentativa = 0;; ++tentativa) {
        temporario_ = nomeTemporario(destino_);
        descritor_ = ::open(temporario_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            substitui ? 0600 : 0666);
        if (descritor_ >= 0) break;
        const std::error_code codigo = ultimoErroSistema();
        const bool repete = codigo == std::errc::file_exists || codigo == std::errc::interrupted;
        if (!repete || tentativa >= 16) throw erro(kCriar, destino_, codigo);
    }
    // Best effort: a file system without POSIX permissions refuses, and the file is
    // still worth writing.
    if (substitui) (void)::fchmod(descritor_, atual.st_mode & 07777);
#endif
    memoria_.reset(new char[kCapacidade]);
    estado_ = Estado::Aberto;
}

ArquivoAtomico::~ArquivoAtomico() { descartar(); }

void ArquivoAtomico::exigeAberto() const {
    if (estado_ != Estado::Aberto)
        throw std::logic_error("arquivo " + utf8(destino_) + " já foi concluído ou descartado");
}

void ArquivoAtomico::escrever(std::string_view bytes) {
    exigeAberto();
    if (bytes.empty()) return;
    if (bytes.size() > kCapacidade - usado_) {
        descarregar();
        if (bytes.size() >= kCapacidade) {
            gravarNoArquivo(bytes.data(), bytes.size());
            tamanho_ += bytes.size();
            return;
        }
    }
    std::memcpy(memoria_.get() + usado_, bytes.data(), bytes.size());
    usado_ += bytes.size();
    tamanho_ += bytes.size();
}

void ArquivoAtomico::descarregar() {
    if (usado_ == 0) return;
    gravarNoArquivo(memoria_.get(), usado_);
    usado_ = 0;
}

void ArquivoAtomico::gravarNoArquivo(const char* dados, std::size_t n) {
    while (n > 0) {
#ifdef _WIN32
        const DWORD pedaco = static_cast<DWORD>(std::min<std::size_t>(n, std::size_t{1} << 30));
        DWORD feito = 0;
        if (!WriteFile(static_cast<HANDLE>(identificador_), dados, pedaco, &feito, nullptr))
            falha(kGravar, ultimoErroSistema());
#else
        const ::ssize_t feito = ::write(descritor_, dados, n);
        if (feito < 0) {
            if (errno == EINTR) continue;
            falha(kGravar, ultimoErroSistema());
        }
#endif
        // Nothing taken and no error: the disk has no room left for it.
        if (feito == 0) falha(kGravar, std::make_error_code(std::errc::no_space_on_device));
        dados += feito;
        n -= static_cast<std::size_t>(feito);
    }
}

void ArquivoAtomico::concluir() {
    exigeAberto();
    descarregar();
#ifdef _WIN32
    HANDLE h = static_cast<HANDLE>(identificador_);
    if (!FlushFileBuffers(h)) falha(kGravar, ultimoErroSistema());
    const bool fechou = CloseHandle(h) != 0;
    const std::error_code codigoFechar = ultimoErroSistema();
    identificador_ = nullptr;
    if (!fechou) falha(kFechar, codigoFechar);
    // A court file open in another program (Notepad, Excel) cannot be replaced: the
    // rename is refused while the other handle lasts. A virus scanner or an indexer lets
    // go within moments, so the rename is tried again for a while first.
    bool negadoSemOutro = false;
    for (int tentativa = 0;; ++tentativa) {
        if (MoveFileExW(temporario_.c_str(), destino_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            break;
        const std::error_code codigo = ultimoErroSistema();
        const bool negado = codigo.value() == ERROR_ACCESS_DENIED;
        const bool emUso = codigo.value() == ERROR_SHARING_VIOLATION || codigo.value() == ERROR_LOCK_VIOLATION ||
                           (negado && abertoEmOutroPrograma(destino_));
        if (!emUso) {
            // The other program may have let go between the rename and the look at the file:
            // the rename is tried once more before the refusal counts as a lack of permission.
            if (negado && !negadoSemOutro) {
                negadoSemOutro = true;
                continue;
            }
            falha(kSubstituir, codigo);
        }
        negadoSemOutro = false;
        if (tentativa >= kTentativasSubstituir) {
            descartar();
            throw ErroArquivo(destino_, std::make_error_code(std::errc::device_or_resource_busy),
                              std::string(kSubstituir) + " \"" + utf8(destino_) +
                                  "\": o arquivo está aberto em outro programa. Feche-o nesse programa e gere "
                                  "de novo; o arquivo anterior ficou como estava.");
        }
        Sleep(kEsperaSubstituirMs);
    }
#else
    int resultado;
    do {
        resultado = ::fsync(descritor_);
    } while (resultado != 0 && errno == EINTR);
    if (resultado != 0) falha(kGravar, ultimoErroSistema());
    // The descriptor is gone after close whatever it answers; EINTR is no failure.
    resultado = ::close(descritor_);
    const std::error_code codigoFechar = ultimoErroSistema();
    descritor_ = -1;
    if (resultado != 0 && codigoFechar != std::errc::interrupted) falha(kFechar, codigoFechar);
    if (::rename(temporario_.c_str(), destino_.c_str()) != 0)
        falha(kSubstituir, ultimoErroSistema());
    sincronizarPasta(destino_.parent_path());
#endif
    estado_ = Estado::Concluido;
    memoria_.reset();
}

void ArquivoAtomico::fecharDescritor() noexcept {
#ifdef _WIN32
    if (identificador_) CloseHandle(static_cast<HANDLE>(identificador_));
    identificador_ = nullptr;
#else
    if (descritor_ >= 0) ::close(descritor_);
    descritor_ = -1;
#endif
}

void ArquivoAtomico::descartar() noexcept {
    if (estado_ != Estado::Aberto) return;
    fecharDescritor();
    std::error_code ec;
    fs::remove(temporario_, ec);
    estado_ = Estado::Descartado;
    memoria_.reset();
    usado_ = 0;
}

void ArquivoAtomico::falha(const char* acao, std::error_code codigo) {
    descartar();
    throw erro(acao, destino_, codigo);
}

void gravarArquivoAtomico(const fs::path& destino, std::string_view conteudo) {
    ArquivoAtomico arquivo(destino);
    arquivo.escrever(conteudo);
    arquivo.concluir();
}

std::size_t removerTemporariosAbandonados(const fs::path& pasta, std::string_view extensao) {
    // ".<target>.<16 hex digits>.tmp", the form nomeTemporario gives.
    auto doEscritor = [&](const std::string& n) {
        constexpr std::size_t marca = 16, fim = 4;  // the random mark, ".tmp"
        if (n.size() < 1 + extensao.size() + 1 + marca + fim || n[0] != '.') return false;
        if (n.compare(n.size() - fim, fim, ".tmp") != 0) return false;
        const std::size_t inicioMarca = n.size() - fim - marca;
        if (n[inicioMarca - 1] != '.') return false;
        for (std::size_t i = inicioMarca; i < inicioMarca + marca; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(n[i]))) return false;
        const std::size_t fimAlvo = inicioMarca - 1;
        if (fimAlvo < 1 + extensao.size()) return false;
        for (std::size_t i = 0; i < extensao.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(n[fimAlvo - extensao.size() + i])) !=
                std::tolower(static_cast<unsigned char>(extensao[i])))
                return false;
        return true;
    };
    std::size_t removidos = 0;
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec), fimIt; !ec && it != fimIt; it.increment(ec)) {
        std::error_code ecArquivo;
        if (!it->is_regular_file(ecArquivo)) continue;
        if (!doEscritor(it->path().filename().string())) continue;
        if (fs::remove(it->path(), ecArquivo)) ++removidos;
    }
    return removidos;
}

}  // namespace siga::platform

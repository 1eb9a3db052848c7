#include "platform/erro_sistema.h"

#include <cerrno>

#ifdef _WIN32
#include "platform/api_windows.h"
// MinGW-w64's winerror.h leaves this one out (1295 in the Windows SDK).
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif
#endif

#include "format/utf8.h"
#include "format/win1252.h"

namespace siga::platform {

namespace {

constexpr const char* kNaoExiste = "a pasta ou o arquivo não existe";
constexpr const char* kNaoEhPasta = "parte do caminho não é uma pasta";
constexpr const char* kEhPasta = "o caminho é uma pasta";
constexpr const char* kSemPermissao = "sem permissão de acesso";
constexpr const char* kDiscoCheio = "disco cheio";
constexpr const char* kCotaEsgotada = "cota de disco esgotada";
constexpr const char* kProtegido = "disco protegido contra gravação";
constexpr const char* kJaExiste = "já existe um arquivo com esse nome";
constexpr const char* kEmUso = "o arquivo está em uso";
constexpr const char* kCaminhoLongo = "caminho longo demais";
constexpr const char* kNomeInvalido = "nome de arquivo inválido";
constexpr const char* kErroDisco = "erro de leitura ou gravação no disco";
constexpr const char* kAbertosDemais = "arquivos abertos demais";
constexpr const char* kGrandeDemais = "o arquivo excede o tamanho permitido";
constexpr const char* kEntradaSaida = "erro de entrada e saída";

// An errno value; nullptr when it has no words of its own here.
const char* causaErrno(int valor) {
    switch (valor) {
        case ENOENT: return kNaoExiste;
        case ENOTDIR: return kNaoEhPasta;
        case EISDIR: return kEhPasta;
        case EACCES:
        case EPERM: return kSemPermissao;
        case ENOSPC: return kDiscoCheio;
#ifdef EDQUOT
        case EDQUOT: return kCotaEsgotada;
#endif
        case EROFS: return kProtegido;
        case EEXIST: return kJaExiste;
        case EBUSY:
#ifdef ETXTBSY
        case ETXTBSY:
#endif
            return kEmUso;
        case ENAMETOOLONG: return kCaminhoLongo;
        case EIO: return kErroDisco;
        case EMFILE:
        case ENFILE: return kAbertosDemais;
        case EFBIG: return kGrandeDemais;
        default: return nullptr;
    }
}

#ifdef _WIN32

// A Windows error code; nullptr when it has no words of its own here.
const char* causaWindows(DWORD valor) {
    switch (valor) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return kNaoExiste;
        case ERROR_DIRECTORY: return kNaoEhPasta;
        case ERROR_ACCESS_DENIED: return kSemPermissao;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE: return kEmUso;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL: return kDiscoCheio;
        case ERROR_DISK_QUOTA_EXCEEDED: return kCotaEsgotada;
        case ERROR_WRITE_PROTECT: return kProtegido;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS: return kJaExiste;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME: return kNomeInvalido;
        case ERROR_FILENAME_EXCED_RANGE: return kCaminhoLongo;
        case ERROR_TOO_MANY_OPEN_FILES: return kAbertosDemais;
        case ERROR_CRC:
        case ERROR_IO_DEVICE: return kErroDisco;
        default: return nullptr;
    }
}

// The system's own text for a Windows error code, in UTF-8 and in the system's language.
std::string textoWindows(DWORD valor) {
    wchar_t* texto = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, valor, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
    std::string utf8;
    if (n > 0 && texto) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, texto, static_cast<int>(n), nullptr, 0,
                                              nullptr, nullptr);
        if (bytes > 0) {
            utf8.resize(static_cast<std::size_t>(bytes));
            WideCharToMultiByte(CP_UTF8, 0, texto, static_cast<int>(n), utf8.data(), bytes,
                                nullptr, nullptr);
        }
    }
    if (texto) LocalFree(texto);
    return utf8;
}

#endif

// The system's text for the error, as UTF-8, without the final line break or period.
std::string textoDoSistema(const std::error_code& erro) {
    std::string texto;
#ifdef _WIN32
    if (erro.category() == std::system_category())
        texto = textoWindows(static_cast<DWORD>(erro.value()));
    else
#endif
        texto = erro.message();
    // Under a Latin-1 locale the C library answers in that code page.
    if (!format::utf8Valido(texto)) texto = format::win1252ParaUtf8(texto);
    while (!texto.empty() &&
           (texto.back() == '\r' || texto.back() == '\n' || texto.back() == ' ' || texto.back() == '.'))
        texto.pop_back();
    return texto;
}

}  // namespace

std::string descricaoErroSistema(const std::error_code& erro) {
    if (!erro) return kEntradaSaida;
    bool ehErrno = erro.category() == std::generic_category();
#ifdef _WIN32
    if (erro.category() == std::system_category())
        if (const char* causa = causaWindows(static_cast<DWORD>(erro.value()))) return causa;
#else
    // The system's codes are errno values; the category itself only relates those that
    // have a std::errc (EDQUOT has none).
    ehErrno = ehErrno || erro.category() == std::system_category();
#endif
    if (ehErrno) {
        if (const char* causa = causaErrno(erro.value())) return causa;
    } else {
        // Another category may say which errno value its code stands for.
        const std::error_condition condicao = erro.default_error_condition();
        if (condicao.category() == std::generic_category())
            if (const char* causa = causaErrno(condicao.value())) return causa;
    }
    return std::string(kEntradaSaida) + " (" + std::to_string(erro.value()) + ": " +
           textoDoSistema(erro) + ")";
}

std::error_code ultimoErroSistema() {
#ifdef _WIN32
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
    return std::error_code(errno, std::generic_category());
#endif
}

}  // namespace siga::platform

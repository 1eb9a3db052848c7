#include "settings/versao.h"

#ifdef _WIN32
#include "platform/api_windows.h"

#include <optional>
#include <vector>
#endif

#include "settings/versao_gerada.h"

namespace siga::settings {

namespace {

std::string juntar(unsigned maior, unsigned menor, unsigned revisao, unsigned compilacao) {
    return std::to_string(maior) + "." + std::to_string(menor) + "." + std::to_string(revisao) + "." +
           std::to_string(compilacao);
}

#ifdef _WIN32
// The fixed part of the program file's own version resource: the high and low 16 bits of
// the file version's most significant 32 bits, then of its least significant ones.
std::optional<std::string> versaoDoRecurso() {
    std::vector<wchar_t> nome(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
        if (n == 0) return std::nullopt;
        if (n < nome.size()) break;
        if (nome.size() >= 32768) return std::nullopt;
        nome.resize(nome.size() * 2);
    }
    DWORD ignorado = 0;
    const DWORD tamanho = GetFileVersionInfoSizeW(nome.data(), &ignorado);
    if (tamanho == 0) return std::nullopt;
    std::vector<unsigned char> dados(tamanho);
    if (!GetFileVersionInfoW(nome.data(), 0, tamanho, dados.data())) return std::nullopt;
    VS_FIXEDFILEINFO* fixo = nullptr;
    UINT n = 0;
    if (!VerQueryValueW(dados.data(), L"\\", reinterpret_cast<void**>(&fixo), &n) || !fixo || n < sizeof *fixo)
        return std::nullopt;
    return juntar(HIWORD(fixo->dwFileVersionMS), LOWORD(fixo->dwFileVersionMS), HIWORD(fixo->dwFileVersionLS),
                  LOWORD(fixo->dwFileVersionLS));
}
#endif

}  // namespace

std::string VERSAO_EXE() {
#ifdef _WIN32
    // A program without the resource (a test program built without it) falls back to
    // the version it was built with.
    if (auto v = versaoDoRecurso()) return *v;
#endif
    return juntar(SIGA_VERSAO_MAIOR, SIGA_VERSAO_MENOR, SIGA_VERSAO_REVISAO, SIGA_VERSAO_COMPILACAO);
}

}  // namespace siga::settings

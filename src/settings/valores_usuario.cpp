/*
 * Provides the user's "MULT" and "EMPRESA" values through the FonteValoresUsuario interface. On
 * Windows the default source reads the current user's registry key; elsewhere it reads an INI file
 * under the XDG configuration folder. lerValoresUsuario builds a new default source on each call
 * and reads it at once, so every call sees the current stored values. Any failure to find the
 * file, key or value gives empty strings.
 */
#include "settings/valores_usuario.h"

#ifdef _WIN32
#include "platform/api_windows.h"
#endif

#include "settings/caminhos_utf8.h"
#include "settings/ini_file.h"
#include "settings/instalacao.h"

namespace siga::settings {

namespace fs = std::filesystem;

ValoresUsuarioIni::ValoresUsuarioIni(fs::path arquivo) : arquivo_(std::move(arquivo)) {}

fs::path ValoresUsuarioIni::arquivoPadrao() {
    fs::path pasta;
    // The XDG rule: a relative XDG_CONFIG_HOME is ignored.
    if (auto xdg = variavelAmbiente("XDG_CONFIG_HOME"); xdg && caminhoDeUtf8(*xdg).is_absolute())
        pasta = caminhoDeUtf8(*xdg);
    else if (auto home = variavelAmbiente("HOME"))
        pasta = caminhoDeUtf8(*home) / ".config";
    else
        return {};
    return pasta / "orla8" / "orla8.ini";
}

ValoresUsuario ValoresUsuarioIni::ler() const {
    if (arquivo_.empty()) return {};
    const ConteudoIni ini = ArquivoIni(arquivo_).carregar();
    // Both values come from one load, with "MULT" first to match the field order of
    // ValoresUsuario.
    return {ini.ler(kSecaoOrla8, kValorMult), ini.ler(kSecaoOrla8, kValorEmpresa)};
}

#ifdef _WIN32

namespace {

std::string lerValorRegistro(HKEY chave, const wchar_t* nome) {
    DWORD tipo = 0;
    DWORD bytes = 0;
    // The first query only asks for the type and size. Values that are not strings read as empty.
    if (RegQueryValueExW(chave, nome, nullptr, &tipo, nullptr, &bytes) != ERROR_SUCCESS ||
        (tipo != REG_SZ && tipo != REG_EXPAND_SZ))
        return {};
    // One extra wchar_t is reserved because the stored data need not end with a terminator.
    std::wstring valor(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD tamanho = static_cast<DWORD>(valor.size() * sizeof(wchar_t));
    if (RegQueryValueExW(chave, nome, nullptr, &tipo, reinterpret_cast<BYTE*>(valor.data()),
                         &tamanho) != ERROR_SUCCESS)
        return {};
    // Keeps only the characters actually returned; trailing terminators are then removed so they
    // don't end up in the text.
    valor.resize(tamanho / sizeof(wchar_t));
    while (!valor.empty() && valor.back() == L'\0') valor.pop_back();
    return utf8DeCaminho(fs::path(valor));
}

}  // namespace

ValoresUsuario ValoresUsuarioRegistro::ler() const {
    HKEY chave = nullptr;
    // The key is opened read-only; when it is absent, both values are empty.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\ORLA8", 0, KEY_READ, &chave) != ERROR_SUCCESS)
        return {};
    ValoresUsuario v{lerValorRegistro(chave, L"MULT"), lerValorRegistro(chave, L"EMPRESA")};
    // Closed after both values have been read, on the only path where the key was opened.
    RegCloseKey(chave);
    return v;
}

std::unique_ptr<FonteValoresUsuario> fonteValoresUsuarioPadrao() {
    return std::make_unique<ValoresUsuarioRegistro>();
}

#else

std::unique_ptr<FonteValoresUsuario> fonteValoresUsuarioPadrao() {
    return std::make_unique<ValoresUsuarioIni>(ValoresUsuarioIni::arquivoPadrao());
}

#endif

// The source is created for this call only and destroyed when the call returns.
ValoresUsuario lerValoresUsuario() { return fonteValoresUsuarioPadrao()->ler(); }

bool multiEntidade() { return lerValoresUsuario().multiEntidade(); }

}  // namespace siga::settings

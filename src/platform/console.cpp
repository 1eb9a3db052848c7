/*
 * Supplies UTF-8 arguments and a UTF-8 console: on Windows from the UTF-16 command line and the
 * console code pages, elsewhere argv untouched and nothing to set.
 */
#include "platform/console.h"

#ifdef _WIN32
#include "platform/api_windows.h"
#include <shellapi.h>
#endif

namespace siga::platform {

#ifdef _WIN32

namespace {

std::string utf8DeLargo(const wchar_t* texto) {
    // Length -1 makes n count the terminating null: "Março" gives 7 (6 bytes plus the null), n <=
    // 1 means empty or failed, and the resize to n - 1 drops the null.
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string r(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto, -1, r.data(), n, nullptr, nullptr);
    r.resize(static_cast<std::size_t>(n - 1));
    return r;
}

}  // namespace

std::vector<std::string> argumentosUtf8(int argc, char** argv) {
    int n = 0;
    LPWSTR* largos = CommandLineToArgvW(GetCommandLineW(), &n);
    // If the system cannot split its command line, the narrow argv is returned as given.
    if (!largos) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> r;
    r.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) r.push_back(utf8DeLargo(largos[i]));
    LocalFree(largos);
    return r;
}

void prepararConsole() {
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
}

unsigned paginaCodigoAnsi() { return GetACP(); }

#else

std::vector<std::string> argumentosUtf8(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

void prepararConsole() {}

unsigned paginaCodigoAnsi() { return 0; }

#endif

}  // namespace siga::platform

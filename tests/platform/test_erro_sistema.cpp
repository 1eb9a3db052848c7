/*
 * Checks how system error codes become Portuguese texts. descricaoErroSistema maps errno values,
 * and Windows codes on Windows, to fixed phrases. Unmapped codes fall back to a generic text
 * followed by the number and the system's message. ultimoErroSistema is tested against a real
 * failed open. Table rows run in loops that tag failures with the errno name or the number.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <ios>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/erro_sistema.h"

namespace siga::platform {
namespace {

// One row: the errno value, its name printed on failure, and the expected text.
struct CasoErrno {
    int valor;
    const char* nome;
    const char* esperado;
};

// Several codes share one text (EACCES/EPERM, EBUSY/ETXTBSY, EMFILE/ENFILE). The EDQUOT and
// ETXTBSY rows exist only where the platform defines them.
const CasoErrno kCasosErrno[] = {
    {ENOENT, "ENOENT", "a pasta ou o arquivo não existe"},
    {ENOTDIR, "ENOTDIR", "parte do caminho não é uma pasta"},
    {EISDIR, "EISDIR", "o caminho é uma pasta"},
    {EACCES, "EACCES", "sem permissão de acesso"},
    {EPERM, "EPERM", "sem permissão de acesso"},
    {ENOSPC, "ENOSPC", "disco cheio"},
#ifdef EDQUOT
    {EDQUOT, "EDQUOT", "cota de disco esgotada"},
#endif
    {EROFS, "EROFS", "disco protegido contra gravação"},
    {EEXIST, "EEXIST", "já existe um arquivo com esse nome"},
    {EBUSY, "EBUSY", "o arquivo está em uso"},
#ifdef ETXTBSY
    {ETXTBSY, "ETXTBSY", "o arquivo está em uso"},
#endif
    {ENAMETOOLONG, "ENAMETOOLONG", "caminho longo demais"},
    {EIO, "EIO", "erro de leitura ou gravação no disco"},
    {EMFILE, "EMFILE", "arquivos abertos demais"},
    {ENFILE, "ENFILE", "arquivos abertos demais"},
    {EFBIG, "EFBIG", "o arquivo excede o tamanho permitido"},
};

TEST(DescricaoErroSistema, ValoresDeErrno) {
    for (const auto& c : kCasosErrno) {
        EXPECT_EQ(descricaoErroSistema(std::error_code(c.valor, std::generic_category())), c.esperado)
            << c.nome;
#ifndef _WIN32
        // Outside Windows the system's codes are errno values too (std::filesystem
        // reports them that way).
        EXPECT_EQ(descricaoErroSistema(std::error_code(c.valor, std::system_category())), c.esperado)
            << c.nome;
#endif
    }
}

TEST(DescricaoErroSistema, SemErroNenhumEhErroDeEntradaESaida) {
    // A default error_code (value 0) still gets the plain input/output text, with no number
    // appended.
    EXPECT_EQ(descricaoErroSistema(std::error_code()), "erro de entrada e saída");
}

TEST(DescricaoErroSistema, ErroDesconhecidoLevaCodigoETextoDoSistema) {
#ifdef __linux__
    // The fallback appends "number: system message" in parentheses. On Linux EXDEV is 18.
    EXPECT_EQ(descricaoErroSistema(std::error_code(EXDEV, std::generic_category())),
              "erro de entrada e saída (18: Invalid cross-device link)");
#endif
    // A code of another category is not an errno value, even when its number is one
    // (io_errc::stream is 1, which is EPERM).
    EXPECT_EQ(descricaoErroSistema(std::make_error_code(std::io_errc::stream)),
              "erro de entrada e saída (1: iostream error)");
}

#ifdef _WIN32
struct CasoWindows {
    int valor;
    const char* esperado;
};

TEST(DescricaoErroSistema, CodigosDoWindows) {
    const CasoWindows casos[] = {
        {2, "a pasta ou o arquivo não existe"},      // ERROR_FILE_NOT_FOUND
        {3, "a pasta ou o arquivo não existe"},      // ERROR_PATH_NOT_FOUND
        {5, "sem permissão de acesso"},              // ERROR_ACCESS_DENIED
        {32, "o arquivo está em uso"},               // ERROR_SHARING_VIOLATION
        {33, "o arquivo está em uso"},               // ERROR_LOCK_VIOLATION
        {39, "disco cheio"},                         // ERROR_HANDLE_DISK_FULL
        {112, "disco cheio"},                        // ERROR_DISK_FULL
        {19, "disco protegido contra gravação"},     // ERROR_WRITE_PROTECT
        {183, "já existe um arquivo com esse nome"}, // ERROR_ALREADY_EXISTS
        {80, "já existe um arquivo com esse nome"},  // ERROR_FILE_EXISTS
        {123, "nome de arquivo inválido"},           // ERROR_INVALID_NAME
        {206, "caminho longo demais"},               // ERROR_FILENAME_EXCED_RANGE
    };
    // Windows codes come in the system category. Each row's number is printed on failure.
    for (const auto& c : casos)
        EXPECT_EQ(descricaoErroSistema(std::error_code(c.valor, std::system_category())), c.esperado)
            << c.valor;
}
#endif

TEST(UltimoErroSistema, TrazOErroDaChamadaQueFalhou) {
#ifdef _WIN32
    const HANDLE h = CreateFileW(L"Z:\\siga\\nao\\existe\\arquivo.txt", GENERIC_READ, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_EQ(h, INVALID_HANDLE_VALUE);
#else
    // The path cannot exist, so the call fails with "not found".
    ASSERT_LT(::open("/siga/nao/existe/arquivo.txt", O_RDONLY), 0);
#endif
    // Read right after the failing call, because any later system call may overwrite errno or the
    // Windows last-error value.
    const std::error_code erro = ultimoErroSistema();
    EXPECT_EQ(descricaoErroSistema(erro), "a pasta ou o arquivo não existe");
    // The returned code also matches the portable condition, so callers can compare it with
    // std::errc on either platform.
    EXPECT_TRUE(erro == std::errc::no_such_file_or_directory) << erro.message();
}

}  // namespace
}  // namespace siga::platform

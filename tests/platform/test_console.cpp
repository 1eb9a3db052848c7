#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"

namespace siga::platform {
namespace {

TEST(Console, ArgumentosChegamEmUtf8ComONomeDoProgramaPrimeiro) {
    char programa[] = "siga";
    char pasta[] = "C:\\Presta\xC3\xA7\xC3\xA3o de Contas\\Mar\xC3\xA7o";
    char* argv[] = {programa, pasta, nullptr};
    const std::vector<std::string> a = argumentosUtf8(2, argv);
#ifdef _WIN32
    // Windows takes them from the process's own command line (UTF-16), not from argv.
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a[0].find("test_platform"), std::string::npos) << a[0];
#else
    EXPECT_EQ(a, (std::vector<std::string>{"siga", "C:\\Presta\xC3\xA7\xC3\xA3o de Contas\\Mar\xC3\xA7o"}));
#endif
}

#ifdef _WIN32
// The executable's manifest asks for UTF-8 as the process's ANSI code page, so that a
// narrow call a library makes with a UTF-8 path still finds the file.
TEST(Console, ManifestoPoeUtf8ComoPaginaAnsi) { EXPECT_EQ(paginaCodigoAnsi(), 65001u); }
#endif

}  // namespace
}  // namespace siga::platform

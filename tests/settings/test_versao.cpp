#include <gtest/gtest.h>

#include <regex>

#include "settings/versao.h"

namespace siga::settings {
namespace {

#ifdef _WIN32
// This test program carries a version resource of its own (9.8.7.6, tests/settings):
// VERSAO_EXE must read the program file's resource, not the version it was built with.
TEST(Versao, LidaDoRecursoDeVersaoDoProprioPrograma) { EXPECT_EQ(VERSAO_EXE(), "9.8.7.6"); }
#else
TEST(Versao, QuatroNumerosDaVersaoDoProjeto) {
    const std::string v = VERSAO_EXE();
    EXPECT_TRUE(std::regex_match(v, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << v;
    // The project declares all four parts (major.minor.release.build).
    EXPECT_EQ(v, SIGA_VERSAO_PROJETO);
}
#endif

}  // namespace
}  // namespace siga::settings

#include <gtest/gtest.h>

#include <regex>

#include "settings/versao.h"

namespace siga::settings {
namespace {

TEST(Versao, QuatroNumerosDaVersaoDoProjeto) {
    const std::string v = VERSAO_EXE();
    EXPECT_TRUE(std::regex_match(v, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << v;
    // The project declares all four parts (major.minor.release.build).
    EXPECT_EQ(v, SIGA_VERSAO_PROJETO);
}

}  // namespace
}  // namespace siga::settings

#pragma once
// The temporary folder of the tests, and the fixtures of the court tables' tests.
#include <filesystem>
#include <string>

#include "../support/pasta_temporaria.h"

namespace siga::courttables::teste {

using siga::teste::PastaTemporaria;

inline std::filesystem::path fixture(const std::string& nome) {
    return std::filesystem::path(SIGA_FIXTURES_COURTTABLES) / nome;
}

}  // namespace siga::courttables::teste

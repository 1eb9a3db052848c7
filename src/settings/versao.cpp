#include "settings/versao.h"

#include "settings/versao_gerada.h"

namespace siga::settings {

std::string VERSAO_EXE() {
    return std::to_string(SIGA_VERSAO_MAIOR) + "." + std::to_string(SIGA_VERSAO_MENOR) + "." +
           std::to_string(SIGA_VERSAO_REVISAO) + "." + std::to_string(SIGA_VERSAO_COMPILACAO);
}

}  // namespace siga::settings

/*
 * Hands the settings layer's system-error description to the platform layer.
 */
#include "settings/erros.h"

#include "platform/erro_sistema.h"

namespace siga::settings {

std::string descricaoErroSistema(const std::error_code& erro) {
    return platform::descricaoErroSistema(erro);
}

}  // namespace siga::settings

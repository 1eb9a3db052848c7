#include "settings/erros.h"

namespace siga::settings {

std::string descricaoErroSistema(const std::error_code& erro) {
    if (erro == std::errc::no_such_file_or_directory) return "a pasta ou o arquivo não existe";
    if (erro == std::errc::permission_denied || erro == std::errc::operation_not_permitted)
        return "acesso negado";
    if (erro == std::errc::no_space_on_device) return "disco cheio";
    if (erro == std::errc::read_only_file_system) return "unidade somente para leitura";
    if (erro == std::errc::is_a_directory) return "o caminho é uma pasta";
    if (erro == std::errc::not_a_directory) return "parte do caminho não é uma pasta";
    if (erro == std::errc::file_exists) return "já existe um arquivo com esse nome";
    if (erro == std::errc::device_or_resource_busy) return "o arquivo está em uso";
    if (erro == std::errc::filename_too_long) return "caminho longo demais";
    if (erro == std::errc::io_error) return "erro de leitura ou gravação no disco";
    return erro.message();
}

}  // namespace siga::settings

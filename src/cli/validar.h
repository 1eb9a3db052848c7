#pragma once
// `siga validar`: checks a folder of court files before it is sent.
#include <optional>
#include <string>

namespace siga::cli {

struct OpcoesValidar {
    std::string pasta;
    std::optional<std::string> unidade, ano, mes;
    bool json = false;
};

// Exit status: 0 every file as the court's layout asks, 1 problems found (or no file in
// the folder), 2 the folder cannot be read or an option is wrong.
int comandoValidar(const OpcoesValidar& op);

}  // namespace siga::cli

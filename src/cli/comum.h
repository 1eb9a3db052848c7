#pragma once
// What the commands of `siga` share: finding the installation and opening its database.
#include <string>
#include <string_view>

#include "database/tdm.h"
#include "settings/instalacao.h"

namespace siga::cli {

// The installation named by `pasta` (empty: ORLA_INSTALACAO, else the executable's folder).
// Throws settings::ErroConfiguracao when it has no orla.ini.
settings::Instalacao abrirInstalacao(const std::string& pasta);

// Opens the exercise database as the program does when it starts; on failure prints the
// start-up message and its cause and returns false.
bool conectar(database::Tdm& dm);

// A JSON string literal of a UTF-8 text (CR and LF as \n).
std::string json(std::string_view s);

}  // namespace siga::cli

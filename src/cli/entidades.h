#pragma once
// `siga entidades`: the entity relationship from the command line. Without --definir it
// lists every entity (EMPRESA, NOME, CODAUDESP); with --definir EMPRESA=CODAUDESP ... it
// sets the court codes as the screen's "&OK" does, with the same rules and messages.
#include <string>
#include <vector>

namespace siga::cli {

// 0 listed or saved; 2 a code or entity refused, or the save did not happen; 3 the
// database could not be reached.
int comandoEntidades(const std::string& instalacao, const std::vector<std::string>& definicoes);

}  // namespace siga::cli

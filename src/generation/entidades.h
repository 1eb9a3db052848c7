#pragma once
// The accounting entity of a generation run: found from the managing unit code typed on
// the generation screen, or chosen from the entity pick list ("Pesquisa de Empresas").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/conexao.h"
#include "database/entidades.h"

namespace siga::generation {

using database::EntidadeContabil;

// Leaving the managing unit box: the entity whose CODAUDESP equals the unit code. Nothing
// for a blank or non-numeric code, or when no entity has that code (the screen then opens
// the pick list). With two entities under one code, the first by entity code.
std::optional<EntidadeContabil> entidadeDaUnidade(database::Transacao& t, std::string_view unidade);

// The pick list: every entity ordered by name.
using database::listaEntidades;

// What the generation screen's boxes take when an entity is chosen in the pick list.
struct EscolhaEntidade {
    std::string entidade;      // "Entidade Contábil"
    std::string nomeEntidade;
    std::optional<std::string> unidade;  // "Unidade Gestora"; unchanged when the entity has no code
    std::optional<std::string> aviso;    // shown when the entity has no managing unit code
};
EscolhaEntidade escolherEntidade(const EntidadeContabil& e);

}  // namespace siga::generation

#pragma once
// The accounting entity of a generation run: found from the managing unit code typed on
// the generation screen, or chosen from the entity pick list ("Pesquisa de Empresas").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/conexao.h"

namespace siga::generation {

// A row of TABEMPRESA as the generation screen uses it.
struct EntidadeContabil {
    std::string EMPRESA;    // entity code
    std::string NOME;
    std::string CODAUDESP;  // managing unit code; empty when not related

    friend bool operator==(const EntidadeContabil&, const EntidadeContabil&) = default;
};

// Leaving the managing unit box: the entity whose CODAUDESP equals the unit code. Nothing
// for a blank or non-numeric code, or when no entity has that code (the screen then opens
// the pick list). With two entities under one code, the first by entity code.
std::optional<EntidadeContabil> entidadeDaUnidade(database::Transacao& t, std::string_view unidade);

// The pick list: every entity ordered by name.
std::vector<EntidadeContabil> listaEntidades(database::Transacao& t);

// What the generation screen's boxes take when an entity is chosen in the pick list.
struct EscolhaEntidade {
    std::string entidade;      // "Entidade Contábil"
    std::string nomeEntidade;
    std::optional<std::string> unidade;  // "Unidade Gestora"; unchanged when the entity has no code
    std::optional<std::string> aviso;    // shown when the entity has no managing unit code
};
EscolhaEntidade escolherEntidade(const EntidadeContabil& e);

}  // namespace siga::generation

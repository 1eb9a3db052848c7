#pragma once
// The accounting entities (TABEMPRESA) as the programs look them up: the pick list
// ("Pesquisa de Empresas") and the entity of a managing unit code (CODAUDESP). The
// generation screen, `siga gerar` and the relationship screens all read them here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/conexao.h"

namespace siga::database {

// A row of TABEMPRESA.
struct EntidadeContabil {
    std::string EMPRESA;    // entity code
    std::string NOME;
    std::string CODAUDESP;  // managing unit code; empty when the entity is not related

    friend bool operator==(const EntidadeContabil&, const EntidadeContabil&) = default;
};

// The pick list: every entity ordered by name.
std::vector<EntidadeContabil> listaEntidades(Transacao& t);

// The entity whose CODAUDESP is `codigo`; with two entities under one code, the first by
// entity code. Nothing when no entity has it.
std::optional<EntidadeContabil> entidadeDaUnidade(Transacao& t, std::int64_t codigo);

}  // namespace siga::database

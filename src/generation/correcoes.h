#pragma once
// From an error of the log to the screen that fixes it: the error grid opens the
// relationship screen where the user corrects the record a row names. One table says which
// kinds of error have such a screen and which key of the row finds the record there.
#include <string>

#include "generation/log_erros.h"

namespace siga::generation {

// The screens of this program where a logged inconsistency is fixed.
enum class TelaCorrecao {
    Nenhuma,      // fixed elsewhere (the accounting system, the court's tables ...)
    PlanoContas,  // "Relacionamento do Plano de Contas", on the account (BALCO)
    Receita,      // "Relacionamento da Receita", on the first revenue item with that court code
    Fontes,       // "Relacionamento das Fontes de Recurso", on the source (FONCODIGO)
    Entidades,    // "Relacionamento das Entidades Contábeis", on the entity (EMPRESA)
};

struct Correcao {
    TelaCorrecao tela = TelaCorrecao::Nenhuma;
    std::string chave;  // the record to stand on; may be empty (a code not filled in)

    friend bool operator==(const Correcao&, const Correcao&) = default;
};

// The screen that fixes the row's error, with the key of its record.
Correcao correcaoDoErro(const LinhaErro& linha);

// The caption of the screen, as its menu entry reads ("" for Nenhuma).
std::string nomeTelaCorrecao(TelaCorrecao tela);

// What the status line says for a row no screen of this program fixes.
std::string textoSemTelaCorrecao(const LinhaErro& linha);

}  // namespace siga::generation

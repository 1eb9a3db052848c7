#include "generation/entidades.h"

#include "courttables/tabela.h"

#include "format/funcoes.h"
#include "generation/geracao.h"

namespace siga::generation {

std::optional<EntidadeContabil> entidadeDaUnidade(database::Transacao& t, std::string_view unidade) {
    // CODAUDESP is a number: any other text matches no entity.
    const auto codigo = courttables::inteiroDeTexto(unidade);
    if (!codigo) return std::nullopt;
    return database::entidadeDaUnidade(t, *codigo);
}

EscolhaEntidade escolherEntidade(const EntidadeContabil& e) {
    EscolhaEntidade r;
    r.entidade = e.EMPRESA;
    r.nomeEntidade = e.NOME;
    if (format::EM_BRANCO(e.CODAUDESP))
        r.aviso = mensagens::UNIDADE_SEM_CODAUDESP;
    else
        r.unidade = e.CODAUDESP;
    return r;
}

}  // namespace siga::generation

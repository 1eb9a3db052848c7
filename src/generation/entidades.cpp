#include "generation/entidades.h"

#include "format/funcoes.h"
#include "generation/geracao.h"
#include "generation/parametros.h"

namespace siga::generation {

std::optional<EntidadeContabil> entidadeDaUnidade(database::Transacao& t, std::string_view unidade) {
    // The code read as the run reads it: a text that is no managing unit matches no entity.
    const auto codigo = UnidadeGestora::de(unidade);
    if (!codigo) return std::nullopt;
    return database::entidadeDaUnidade(t, codigo->numero());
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

#include "generation/entidades.h"

#include "courttables/tabela.h"

#include "format/funcoes.h"
#include "generation/geracao.h"

namespace siga::generation {

namespace {

EntidadeContabil daLinha(const database::Comando& c) {
    return EntidadeContabil{c["EMPRESA"].texto(), c["NOME"].texto(), c["CODAUDESP"].texto()};
}

}  // namespace

std::optional<EntidadeContabil> entidadeDaUnidade(database::Transacao& t, std::string_view unidade) {
    // CODAUDESP is a number: any other text matches no entity.
    const auto codigo = courttables::inteiroDeTexto(unidade);
    if (!codigo) return std::nullopt;
    database::Comando c(t, "select empresa, nome, codaudesp from TABEMPRESA where codaudesp = ? order by empresa");
    c.abrir({database::Valor(*codigo)});
    std::optional<EntidadeContabil> r;
    if (c.proxima()) r = daLinha(c);
    c.fechar();
    return r;
}

std::vector<EntidadeContabil> listaEntidades(database::Transacao& t) {
    database::Comando c(t, "select EMPRESA, NOME, CODAUDESP from TABEMPRESA order by NOME");
    c.abrir();
    std::vector<EntidadeContabil> v;
    while (c.proxima()) v.push_back(daLinha(c));
    return v;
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

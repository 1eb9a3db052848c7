#include "generation/correcoes.h"

#include <string_view>

#include "format/texto.h"

namespace siga::generation {
namespace {

enum class Chave {
    IdInteiro,     // the row's ID as it stands
    AntesDoHifen,  // the ID up to its first "-": a bank account's row is "BALCO-CONTA"
};

struct Destino {
    std::string_view tipo;  // TIPO as the checks write it
    TelaCorrecao tela;
    Chave chave;
};

// Kinds of error whose record a relationship screen of this program fixes. Any other
// kind (bank agencies, suppliers' documents, budget-law processes ...) is corrected in the
// accounting system; the status line says so. The entity relationship has no logged
// kind of its own: an entity without managing unit refuses the run before it starts.
constexpr Destino kDestinos[] = {
    {"CONTA CONTÁBIL", TelaCorrecao::PlanoContas, Chave::AntesDoHifen},
    {"ESPECIFICACAO DA RECEITA", TelaCorrecao::Receita, Chave::IdInteiro},
    {"FONTE DE RECURSO", TelaCorrecao::Fontes, Chave::IdInteiro},
};

}  // namespace

Correcao correcaoDoErro(const LinhaErro& linha) {
    // The log keeps one row per TIPO and ID regardless of letter case; so does this table.
    const std::string tipo = format::dobrarCaixa(format::apara(linha.TIPO));
    for (const Destino& d : kDestinos) {
        if (tipo != format::dobrarCaixa(d.tipo)) continue;
        std::string chave(format::apara(linha.ID));
        if (d.chave == Chave::AntesDoHifen) chave = std::string(format::apara(chave.substr(0, chave.find('-'))));
        return {d.tela, chave};
    }
    return {};
}

std::string nomeTelaCorrecao(TelaCorrecao tela) {
    switch (tela) {
        case TelaCorrecao::PlanoContas: return "Relacionamento do Plano de Contas";
        case TelaCorrecao::Receita: return "Relacionamento da Receita";
        case TelaCorrecao::Fontes: return "Relacionamento das Fontes de Recurso";
        case TelaCorrecao::Entidades: return "Relacionamento das Entidades Contábeis";
        case TelaCorrecao::Nenhuma: break;
    }
    return "";
}

std::string textoSemTelaCorrecao(const LinhaErro& linha) {
    std::string s = "Este erro não se corrige numa tela deste programa";
    const std::string_view solucao = format::apara(linha.SOLUCAO);
    if (!solucao.empty()) s += ": " + std::string(solucao);
    else s += ".";
    return s;
}

}  // namespace siga::generation

#include "generation/layouts/layouts.h"

namespace siga::generation {

const std::vector<std::pair<int, GeradorArquivo>>& geradoresArquivos() {
    static const std::vector<std::pair<int, GeradorArquivo>> todos = [] {
        std::vector<std::pair<int, GeradorArquivo>> v;
        for (auto& g : layouts::geradores_001_008()) v.push_back(std::move(g));
        return v;
    }();
    return todos;
}

namespace layouts {

std::vector<FormaDescricao> todasDescricoes() {
    std::vector<FormaDescricao> v;
    for (auto& d : descricoes_001_008()) v.push_back(std::move(d));
    return v;
}

std::vector<Selecao> todasSelecoes() {
    std::vector<Selecao> v;
    for (auto& s : selecoes_001_008()) v.push_back(std::move(s));
    return v;
}

}  // namespace layouts
}  // namespace siga::generation

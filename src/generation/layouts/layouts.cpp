#include "generation/layouts/layouts.h"

namespace siga::generation {

const std::vector<std::pair<int, GeradorArquivo>>& geradoresArquivos() {
    static const std::vector<std::pair<int, GeradorArquivo>> todos = [] {
        std::vector<std::pair<int, GeradorArquivo>> v;
        for (auto* grupo : {layouts::geradores_001_008, layouts::geradores_009_014, layouts::geradores_015_023})
            for (auto& g : grupo()) v.push_back(std::move(g));
        return v;
    }();
    return todos;
}

namespace layouts {

std::vector<FormaDescricao> todasDescricoes() {
    std::vector<FormaDescricao> v;
    for (auto* grupo : {descricoes_001_008, descricoes_009_014, descricoes_015_023})
        for (auto& d : grupo()) v.push_back(std::move(d));
    return v;
}

std::vector<Selecao> todasSelecoes() {
    std::vector<Selecao> v;
    for (auto* grupo : {selecoes_001_008, selecoes_009_014, selecoes_015_023})
        for (auto& s : grupo()) v.push_back(std::move(s));
    return v;
}

}  // namespace layouts
}  // namespace siga::generation

#pragma once
// The court files this build writes, grouped by their numbers, and their descriptions.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "generation/arquivo_tce.h"
#include "generation/geracao.h"

namespace siga::generation::layouts {

// A file's selection: its statement and how its bound values come from the run. The
// files open their selections through these, and the benchmark runs them bare.
struct Selecao {
    int numero = 0;
    std::string_view sql;
    std::function<std::vector<database::Valor>(const ContextoGeracao&)> parametros;
    // When a file has one selection per kind of month: whether this one serves the run.
    std::function<bool(const ContextoGeracao&)> vale = {};
};

std::vector<std::pair<int, GeradorArquivo>> geradores_001_008();
std::vector<Selecao> selecoes_001_008();
std::vector<FormaDescricao> descricoes_001_008();

std::vector<std::pair<int, GeradorArquivo>> geradores_009_014();
std::vector<Selecao> selecoes_009_014();
std::vector<FormaDescricao> descricoes_009_014();

std::vector<std::pair<int, GeradorArquivo>> geradores_015_023();
std::vector<Selecao> selecoes_015_023();
std::vector<FormaDescricao> descricoes_015_023();

// Every description of every group, for the checks of their widths.
std::vector<FormaDescricao> todasDescricoes();
std::vector<Selecao> todasSelecoes();

}  // namespace siga::generation::layouts

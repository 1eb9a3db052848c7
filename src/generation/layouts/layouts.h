#pragma once
// The court files this build writes, grouped by their numbers, and their descriptions.
#include <utility>
#include <vector>

#include "generation/arquivo_tce.h"
#include "generation/geracao.h"

namespace siga::generation::layouts {

std::vector<std::pair<int, GeradorArquivo>> geradores_001_008();
std::vector<FormaDescricao> descricoes_001_008();

// Every description of every group, for the checks of their widths.
std::vector<FormaDescricao> todasDescricoes();

}  // namespace siga::generation::layouts

// Files 015 to 023: the budget guidelines law, its targets and annexes.
#include "generation/layouts/layouts.h"

namespace siga::generation::layouts {

std::vector<std::pair<int, GeradorArquivo>> geradores_015_023() { return {}; }
std::vector<Selecao> selecoes_015_023() { return {}; }
std::vector<FormaDescricao> descricoes_015_023() { return {}; }

}  // namespace siga::generation::layouts

// Files 009 to 014: revenue and expense items, sources, revenue forecast and the
// appropriation file.
#include "generation/layouts/layouts.h"

namespace siga::generation::layouts {

std::vector<std::pair<int, GeradorArquivo>> geradores_009_014() { return {}; }
std::vector<Selecao> selecoes_009_014() { return {}; }
std::vector<FormaDescricao> descricoes_009_014() { return {}; }

}  // namespace siga::generation::layouts

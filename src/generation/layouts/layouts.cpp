/*
 * Collects the selections of every step PASSOS() returns into one flat list, in its order.
 */
#include "generation/layouts/layouts.h"

namespace siga::generation::layouts {

std::vector<Selecao> todasSelecoes() {
    std::vector<Selecao> v;
    for (const Passo& passo : PASSOS())
        for (const Selecao& s : passo.selecoes) v.push_back(s);
    return v;
}

}  // namespace siga::generation::layouts

#pragma once
// `siga fontes` and `siga receitas`: the resource sources and the budget revenue items with
// their court code and how each stands towards the court's table (related, without a
// code, a code the table does not have, a heading that takes no postings), so what is
// still to be related is seen before a run.
#include <optional>
#include <string>

namespace siga::cli {

struct OpcoesRelacionamento {
    std::string instalacao;
    bool pendentes = false;  // only what is not related yet
    bool json = false;
    std::optional<long long> entidade;  // receitas: one entity's items
};

// 0 listed; 3 the database could not be reached. A court table that cannot be read is
// said on the error output, and the codes are then not judged against it.
int comandoFontes(const OpcoesRelacionamento& op);
int comandoReceitas(const OpcoesRelacionamento& op);

}  // namespace siga::cli

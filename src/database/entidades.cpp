/*
 * Reads TABEMPRESA into EntidadeContabil values, one prepared Comando per call: every entity by
 * name, or the first under a managing unit code.
 */
#include "database/entidades.h"

namespace siga::database {

namespace {
EntidadeContabil daLinha(const Comando& c) {
    return EntidadeContabil{c["EMPRESA"].texto(), c["NOME"].texto(), c["CODAUDESP"].texto()};
}
}  // namespace

std::vector<EntidadeContabil> listaEntidades(Transacao& t) {
    Comando c(t, "select EMPRESA, NOME, CODAUDESP from TABEMPRESA order by NOME");
    c.abrir();
    std::vector<EntidadeContabil> v;
    while (c.proxima()) v.push_back(daLinha(c));
    return v;
}

std::optional<EntidadeContabil> entidadeDaUnidade(Transacao& t, std::int64_t codigo) {
    // Ordering by entity code makes the kept first row the lowest code among entities sharing a
    // CODAUDESP.
    Comando c(t, "select empresa, nome, codaudesp from TABEMPRESA where codaudesp = ? order by empresa");
    c.abrir({Valor(codigo)});
    std::optional<EntidadeContabil> r;
    if (c.proxima()) r = daLinha(c);
    // Only one row is read, so the cursor is still open here.
    c.fechar();
    return r;
}

}  // namespace siga::database

/*
 * Reads the report header's client data from the first row the CADCLI query returns, leaving every
 * field empty when there is no row.
 */
#include "generation/cabecalho_relatorio.h"

namespace siga::generation {

CabecalhoRelatorio lerCabecalhoRelatorio(database::Transacao& t) {
    database::Comando c(t, "SELECT MEXER, CLNT1, ENDERE, CGC FROM CADCLI");
    c.abrir();
    CabecalhoRelatorio r;
    if (c.proxima()) {
        r.exercicio = c["MEXER"].texto();
        r.cliente = c["CLNT1"].texto();
        r.endereco = c["ENDERE"].texto();
        r.cnpj = c["CGC"].texto();
    }
    c.fechar();
    return r;
}

}  // namespace siga::generation

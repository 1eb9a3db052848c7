#pragma once
// What the page header of the error report shows about the client: read from the client
// record (CADCLI) when the report is prepared.
#include <string>

#include "database/conexao.h"

namespace siga::generation {

struct CabecalhoRelatorio {
    std::string exercicio;  // MEXER
    std::string cliente;    // CLNT1
    std::string endereco;   // ENDERE
    std::string cnpj;       // CGC

    friend bool operator==(const CabecalhoRelatorio&, const CabecalhoRelatorio&) = default;
};

// The first row of CADCLI; all empty when the table has none.
CabecalhoRelatorio lerCabecalhoRelatorio(database::Transacao& t);

}  // namespace siga::generation

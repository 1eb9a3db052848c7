#pragma once
// The generic lookup ("Cosulta ..."): a base statement from the program's own text, run
// as it is, or followed by a search condition whose typed text goes in only as a bound
// parameter. The rows come back as text, whatever columns the statement returns.
#include <string>
#include <string_view>
#include <vector>

#include "database/conexao.h"

namespace siga::utilities {

struct DefinicaoConsulta {
    // The base statement (`filtro`), fixed in the program text.
    std::string filtro;
    // The search condition (`campo`), ending in "LIKE": the search text follows it as a
    // parameter, '%' + the text in capitals + '%'.
    std::string campo;
    // The columns the search box looks at as the user types: the code (its beginning) and
    // the description (anywhere). None named: every column, as a description.
    std::string colunaCodigo;
    std::string colunaDescricao;
};

struct ResultadoConsulta {
    std::vector<std::string> colunas;
    std::vector<std::vector<std::string>> linhas;  // "" for null
    // Index of a column by name (without regard to case), or -1.
    int indice(std::string_view nome) const;
};

// The statement "Pesquisar" runs: `filtro` alone for an empty search text, else
// `filtro`, `campo` and the parameter marker. `parametro` receives the bound value.
std::string comandoConsulta(const DefinicaoConsulta& d, std::string_view pesquisa, std::vector<database::Valor>& parametros);

// Runs the lookup with the search text (empty: the base statement unchanged).
ResultadoConsulta executarConsulta(database::Transacao& t, const DefinicaoConsulta& d, std::string_view pesquisa = {});

// The rows of a lookup its search box lets through, as the pick lists search
// (relationships/pesquisa.h): the code column beginning with the text, or the description
// column holding it, case and accents aside. Every row for an empty text.
std::vector<std::size_t> filtrarConsulta(const ResultadoConsulta& r, const DefinicaoConsulta& d,
                                         std::string_view pesquisa);

}  // namespace siga::utilities

/*
 * Runs and filters the lookup lists. comandoConsulta builds the statement and its single search
 * parameter from a DefinicaoConsulta. executarConsulta reads every row as text into a
 * ResultadoConsulta, and filtrarConsulta picks the matching rows in memory by their code and
 * description columns.
 */
#include "utilities/consulta.h"

#include "format/texto.h"
#include "relationships/pesquisa.h"

namespace siga::utilities {

int ResultadoConsulta::indice(std::string_view nome) const {
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (format::igualSemCaixa(colunas[i], nome)) return static_cast<int>(i);
    return -1;
}

std::string comandoConsulta(const DefinicaoConsulta& d, std::string_view pesquisa,
                            std::vector<database::Valor>& parametros) {
    parametros.clear();
    // An empty search gives the base statement with no parameters.
    if (pesquisa.empty()) return d.filtro;
    // The search is upper-cased and wrapped in '%': "ab" becomes "%AB%", to match the UPPER(...)
    // LIKE in campo.
    parametros.emplace_back("%" + format::maiusculasLatinas(pesquisa) + "%");
    // The marker takes a text of its own size: compared with a short code column, a bare
    // "?" would take that column's width and refuse the '%' around the text.
    return d.filtro + d.campo + " CAST(? AS VARCHAR(300))";
}

ResultadoConsulta executarConsulta(database::Transacao& t, const DefinicaoConsulta& d, std::string_view pesquisa) {
    std::vector<database::Valor> parametros;
    database::Comando c(t, comandoConsulta(d, pesquisa, parametros));
    c.abrir(parametros);
    ResultadoConsulta r;
    for (std::size_t i = 0; i < c.colunas(); ++i) r.colunas.push_back(c.nomeColuna(i));
    while (c.proxima()) {
        std::vector<std::string> linha;
        linha.reserve(r.colunas.size());
        // NULL cells become empty strings, so every row holds one text for each column.
        for (std::size_t i = 0; i < r.colunas.size(); ++i) linha.push_back(c[i].nulo() ? "" : c[i].texto());
        r.linhas.push_back(std::move(linha));
    }
    return r;
}

std::vector<std::size_t> filtrarConsulta(const ResultadoConsulta& r, const DefinicaoConsulta& d,
                                         std::string_view pesquisa) {
    const relationships::Pesquisa p(pesquisa);
    const int codigo = d.colunaCodigo.empty() ? -1 : r.indice(d.colunaCodigo);
    const int descricao = d.colunaDescricao.empty() ? -1 : r.indice(d.colunaDescricao);
    std::vector<std::size_t> linhas;
    for (std::size_t l = 0; l < r.linhas.size(); ++l) {
        const auto& linha = r.linhas[l];
        // An empty search keeps every row. When neither named column was found, the row is kept if
        // any cell matches as a description; otherwise the code column is tried first, then the
        // description column.
        bool casa = p.vazia();
        if (!casa && codigo < 0 && descricao < 0)
            for (const std::string& v : linha) casa = casa || p.casaDescricao(v);
        if (!casa && codigo >= 0) casa = p.casaCodigo(linha[static_cast<std::size_t>(codigo)]);
        if (!casa && descricao >= 0) casa = p.casaDescricao(linha[static_cast<std::size_t>(descricao)]);
        if (casa) linhas.push_back(l);
    }
    return linhas;
}

}  // namespace siga::utilities

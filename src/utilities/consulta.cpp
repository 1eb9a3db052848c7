#include "utilities/consulta.h"

#include "format/texto.h"

namespace siga::utilities {

int ResultadoConsulta::indice(std::string_view nome) const {
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (format::igualSemCaixa(colunas[i], nome)) return static_cast<int>(i);
    return -1;
}

std::string comandoConsulta(const DefinicaoConsulta& d, std::string_view pesquisa,
                            std::vector<database::Valor>& parametros) {
    parametros.clear();
    if (pesquisa.empty()) return d.filtro;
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
        for (std::size_t i = 0; i < r.colunas.size(); ++i) linha.push_back(c[i].nulo() ? "" : c[i].texto());
        r.linhas.push_back(std::move(linha));
    }
    return r;
}

}  // namespace siga::utilities

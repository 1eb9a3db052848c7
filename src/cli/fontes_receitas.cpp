/*
 * Lists the resource sources (comandoFontes) and the revenue items (comandoReceitas), each with
 * its situation against the court table in the installation's TD folder. Both commands load their
 * relationship in a committed transaction and read the table through tabela. Each builds one Linha
 * per row, holding named fields, a situation text and a related flag, and passes the rows to
 * escrever, which writes them as JSON or as a tab-separated table. A table that cannot be read
 * only produces a warning and is passed on as null, so the situations are then worked out without
 * it.
 */
#include "fontes_receitas.h"

#include <iostream>
#include <sstream>
#include <vector>

#include "comum.h"
#include "relationships/fontes.h"
#include "relationships/receitas.h"
#include "relationships/tabelas_tce.h"
#include "settings/caminhos_utf8.h"

namespace siga::cli {

namespace {

std::string linhas(std::string texto) {
    for (char& c : texto)
        if (c == '\r') c = '\n';
    return texto;
}

// The court table of the installation's TD folder; when it cannot be read, the reason
// goes to the error output and the listing goes on without it.
std::optional<courttables::TabelaTce> tabela(const settings::Instalacao& inst, const courttables::ArquivoTce& arquivo,
                                             std::string& erro) {
    relationships::TabelaLida lida;
    // A failure to find the TD folder or to read the table is caught and turned into the erro
    // text, so the listing still goes on.
    try {
        lida = relationships::lerTabelaTce(settings::caminhoDeUtf8(inst.CAMINHO("TD")), arquivo);
    } catch (const std::exception& e) {
        lida.erro = "A pasta das tabelas do TCM-BA (TD) não pôde ser localizada: " + std::string(e.what());
    }
    // The reason is handed back for the JSON "tabela_tce" field; empty means the table was read.
    erro = lida.erro;
    if (!erro.empty())
        std::cerr << "Aviso: " << linhas(erro) << "\nOs códigos não foram conferidos com a tabela do TCM.\n";
    // Empty when the table could not be read; callers then pass a null pointer.
    return std::move(lida.tabela);
}

// One output row: field name and value pairs in column order, the situation text, and whether the
// row counts as related.
struct Linha {
    std::vector<std::pair<const char*, std::string>> campos;
    const char* situacao;
    bool relacionada;
};

void escrever(const OpcoesRelacionamento& op, const char* lista, const std::vector<Linha>& todas,
              const std::string& erroTabela) {
    // The totals cover every row, before the --pendentes filter. With 10 rows and 7 related they
    // are 7 and 3 even when only the 3 pending rows are printed.
    std::size_t relacionadas = 0;
    for (const Linha& l : todas) relacionadas += l.relacionada ? 1 : 0;
    const std::size_t pendentes = todas.size() - relacionadas;
    if (op.json) {
        std::cout << "{\"tabela_tce\": " << (erroTabela.empty() ? std::string("null") : json(erroTabela))
                  << ", \"relacionadas\": " << relacionadas << ", \"pendentes\": " << pendentes << ", \"" << lista
                  << "\": [";
        // primeira records whether any row has been written yet: an empty list closes as "[]}", a
        // filled one with a newline before "]".
        bool primeira = true;
        for (const Linha& l : todas) {
            if (op.pendentes && l.relacionada) continue;
            std::cout << (primeira ? "\n  {" : ",\n  {");
            primeira = false;
            // Every field is followed by ", " because SITUACAO and relacionada always come after
            // the fields.
            for (const auto& [nome, valor] : l.campos) std::cout << json(nome) << ": " << json(valor) << ", ";
            std::cout << "\"SITUACAO\": " << json(l.situacao) << ", \"relacionada\": " << (l.relacionada ? "true" : "false")
                      << "}";
        }
        std::cout << (primeira ? "]}\n" : "\n]}\n");
        return;
    }
    // The header comes from the first row's field names, so an empty list has no header. The
    // header is still printed when --pendentes filters out every row.
    if (!todas.empty()) {
        for (const auto& [nome, valor] : todas.front().campos) std::cout << nome << "\t";
        std::cout << "SITUACAO\n";
    }
    for (const Linha& l : todas) {
        if (op.pendentes && l.relacionada) continue;
        for (const auto& [nome, valor] : l.campos) std::cout << valor << "\t";
        std::cout << l.situacao << "\n";
    }
    // The summary goes to the error output, so standard output holds only the table.
    std::cerr << todas.size() << " " << lista << ": " << relacionadas << " relacionada(s), " << pendentes
              << " pendente(s).\n";
}

}  // namespace

int comandoFontes(const OpcoesRelacionamento& op) {
    settings::Instalacao inst = abrirInstalacao(op.instalacao);
    database::Tdm dm(inst.orlaIni());
    if (!conectar(dm)) return 3;
    relationships::RelacionamentoFontes rel;
    {
        database::Transacao t(dm.conexao());
        rel.carregar(t);
        t.commit();
    }
    std::string erro;
    const auto tce = tabela(inst, courttables::FONTE_RECURSO, erro);
    std::vector<Linha> v;
    for (std::size_t l = 0; l < rel.linhas(); ++l) {
        // The table goes in as a pointer, null when it could not be read.
        const auto s = rel.situacao(l, tce ? &*tce : nullptr);
        v.push_back({{{"FONCODIGO", rel.fonte(l)},
                      {"FONCODIGODESC", rel.descricao(l)},
                      {"TIPO", rel.tipo(l)},
                      {"FONCODIGOTCE", rel.codigoTce(l)}},
                     relationships::textoSituacao(s),
                     s == relationships::SituacaoFonte::Relacionada});
    }
    escrever(op, "fontes", v, erro);
    return 0;
}

int comandoReceitas(const OpcoesRelacionamento& op) {
    settings::Instalacao inst = abrirInstalacao(op.instalacao);
    database::Tdm dm(inst.orlaIni());
    if (!conectar(dm)) return 3;
    relationships::RelacionamentoReceitas rel;
    {
        database::Transacao t(dm.conexao());
        rel.carregar(t, op.entidade);
        t.commit();
    }
    std::string erro;
    const auto tce = tabela(inst, courttables::ESP_RECEITA, erro);
    std::vector<Linha> v;
    for (std::size_t l = 0; l < rel.linhas(); ++l) {
        // Revenue items are judged by their COD_TCE alone, against the same optional table.
        const auto s = relationships::situacaoReceita(tce ? &*tce : nullptr, rel.codTce(l));
        v.push_back({{{"FICHA", rel.ficha(l)},
                      {"CODRE", rel.codre(l)},
                      {"NOMRE", rel.nomre(l)},
                      {"COD_TCE", rel.codTce(l)},
                      {"EXP_TCE", rel.expTce(l)}},
                     relationships::textoSituacao(s),
                     s == relationships::SituacaoReceita::Relacionada});
    }
    escrever(op, "receitas", v, erro);
    return 0;
}

}  // namespace siga::cli

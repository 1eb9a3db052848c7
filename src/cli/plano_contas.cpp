/*
 * Runs the chart-of-accounts relationship command. It opens the installation, connects to its
 * database and loads the relationship inside a transaction that is committed. It then attaches the
 * account list read from the installation's TD path, when that list loads. After that only one
 * path runs: export writes the relationship file, import reads one inside a transaction and saves
 * it at once, and otherwise the accounts are listed as tab-separated text or as JSON. situacao
 * classifies each row, and falta turns that classification into the pending test used for both
 * counting and filtering.
 */
#include "plano_contas.h"

#include <filesystem>
#include <iostream>

#include "comum.h"
#include "relationships/arquivo_relacionamento.h"
#include "relationships/plano_contas.h"
#include "settings/caminhos_utf8.h"

namespace siga::cli {

namespace fs = std::filesystem;
using relationships::RelacionamentoPlanoContas;
namespace textos = relationships::textos_plano;

namespace {

// Turns every carriage return into a line feed so that messages print line by line on a terminal;
// a CR LF pair becomes two line feeds.
std::string linhas(std::string texto) {
    for (char& c : texto)
        if (c == '\r') c = '\n';
    return texto;
}

// What an account of the list still lacks, in the user's words.
std::string situacao(const RelacionamentoPlanoContas& rel, std::size_t l) {
    // Title rows are checked first, so a title never counts as pending even when it has no code or
    // sequence.
    if (rel.sintetica(l)) return "título";
    if (rel.codigo(l).empty() || rel.seq(l).empty()) return "sem relacionamento";
    // The account-list checks run only when a list was attached; without one, any row with both
    // code and sequence is reported as related.
    if (rel.elenco()) {
        const auto t = rel.contaTce(l);
        if (!t) return "código TCM fora do elenco";
        if (rel.elenco()->tipo(*t) == "N") return "conta TCM não recebe lançamento";
    }
    return "relacionada";
}

// Pending is decided by comparing against the exact strings situacao returns, so rewording either
// "título" or "relacionada" there changes which rows count as pending.
bool falta(const RelacionamentoPlanoContas& rel, std::size_t l) {
    const std::string s = situacao(rel, l);
    return s != "título" && s != "relacionada";
}

int listar(const RelacionamentoPlanoContas& rel, const OpcoesPlanoContas& op) {
    std::size_t faltando = 0;
    // The pending count always covers the whole list, even when pendentes filters the output, so
    // the totals in JSON and on stderr do not depend on the filter.
    for (std::size_t l = 0; l < rel.linhas(); ++l) faltando += falta(rel, l) ? 1 : 0;
    if (op.json) {
        std::cout << "{\"contas\": [";
        bool primeira = true;
        for (std::size_t l = 0; l < rel.linhas(); ++l) {
            if (op.pendentes && !falta(rel, l)) continue;
            // A new line comes before the first object and a comma and new line before each later
            // one, so no trailing comma is written.
            std::cout << (primeira ? "\n" : ",\n") << "  {\"conta\": " << json(rel.balco(l))
                      << ", \"tipo\": " << json(rel.tipo(l)) << ", \"codigo_tce\": " << json(rel.codigo(l))
                      << ", \"seq_tce\": " << json(rel.seq(l)) << ", \"descricao\": " << json(rel.titco(l))
                      << ", \"situacao\": " << json(situacao(rel, l)) << "}";
            primeira = false;
        }
        // The closing bracket gets its own line only if an object was written; with nothing
        // pending and the filter on, the output is {"contas": [], "total": N, "pendentes": 0}.
        std::cout << (primeira ? "" : "\n") << "], \"total\": " << rel.linhas() << ", \"pendentes\": " << faltando
                  << "}\n";
        return 0;
    }
    // The header and rows go to stdout and the summary goes to stderr, so redirected output holds
    // only the table.
    std::cout << "CONTA\tTIPO\tTCM - SIGA\tSEQ. TCM\tDESCRIÇÃO\tSITUAÇÃO\n";
    for (std::size_t l = 0; l < rel.linhas(); ++l) {
        if (op.pendentes && !falta(rel, l)) continue;
        std::cout << rel.balco(l) << "\t" << rel.tipo(l) << "\t" << rel.codigo(l) << "\t" << rel.seq(l) << "\t"
                  << rel.titco(l) << "\t" << situacao(rel, l) << "\n";
    }
    std::cerr << rel.linhas() << textos::REGISTROS << " " << faltando << " sem relacionamento completo.\n";
    return 0;
}

}  // namespace

int comandoPlanoContas(const OpcoesPlanoContas& op) {
    settings::Instalacao inst = abrirInstalacao(op.instalacao);
    database::Tdm dm(inst.orlaIni());
    // Exit status 3 means the database could not be reached; nothing is loaded before that.
    if (!conectar(dm)) return 3;

    RelacionamentoPlanoContas rel;
    {
        // The load runs in its own scoped transaction, which is committed and closed before
        // export, import or listing begins.
        database::Transacao t(dm.conexao());
        rel.carregar(t);
        t.commit();
    }
    const relationships::ElencoTce elenco = relationships::carregarElencoTce(settings::caminhoDeUtf8(inst.CAMINHO("TD")));
    // rel keeps a pointer into elenco's table, and elenco lives until the end of this function. A
    // failed load is not fatal here.
    if (elenco.carregado()) rel.definirElenco(&*elenco.tabela);

    // Export is tested before import, so when both options are given only the export runs.
    if (!op.exportar.empty()) {
        const fs::path arquivo = settings::caminhoDeUtf8(op.exportar);
        // The path is made absolute first because a bare name such as "saida.txt" has an empty
        // parent_path; absolute turns that parent into the current folder.
        const fs::path pasta = fs::absolute(arquivo).parent_path();
        std::error_code ec;
        if (!fs::is_directory(pasta, ec)) {
            std::cerr << "A pasta " << settings::utf8DeCaminho(pasta) << " não existe. Nada foi gravado.\n";
            return 2;
        }
        const std::size_t n = relationships::exportarRelacionamento(rel, arquivo);
        std::cout << linhas(relationships::mensagemExportado(arquivo)) << "\n";
        std::cerr << n << " conta(s) relacionada(s) gravada(s).\n";
        return 0;
    }
    if (!op.importar.empty()) {
        relationships::ResultadoImportacao r;
        {
            database::Transacao t(dm.conexao());
            // When the list did not load, a null table is passed together with the list's load
            // error.
            r = relationships::importarRelacionamento(rel, settings::caminhoDeUtf8(op.importar), t,
                                                      elenco.carregado() ? &*elenco.tabela : nullptr, elenco.erro);
            t.commit();
        }
        if (!r.importado) {
            std::cerr << linhas(r.mensagem) << "\n";
            return 2;
        }
        std::cout << linhas(r.mensagem) << "\n";
        std::cerr << r.aplicadas << " conta(s) do arquivo na lista";
        if (r.ignoradas) std::cerr << "; " << r.ignoradas << " fora da lista, ignorada(s)";
        std::cerr << ".\n";
        // The screen saves with "&Salvar"; here the import is saved at once.
        const relationships::ResultadoSalvarPlano s = rel.salvar(dm.conexao());
        (s.salvo ? std::cout : std::cerr) << linhas(s.mensagem) << "\n";
        return s.salvo ? 0 : 2;
    }

    // The list's load error is reported only on the listing path; export and import stay quiet
    // about it.
    if (!elenco.carregado()) std::cerr << linhas(elenco.erro) << "\n";
    if (rel.linhas() == 0) {
        std::cerr << textos::LISTA_VAZIA << "\n";
        // The empty case prints the same JSON shape that listar prints, so a consumer reads one
        // format.
        if (op.json) std::cout << "{\"contas\": [], \"total\": 0, \"pendentes\": 0}\n";
        return 0;
    }
    return listar(rel, op);
}

}  // namespace siga::cli

/*
 * Turns a relationship list into a data packet of BALCO, SIGFIS and SEQTCE rows and writes it, and
 * reads such a packet back into a list. Export takes the list's own rows or merges them over the
 * opening list read from the database. Import reads the whole file and checks its fields, the
 * chart's accounts, the court chart and the sequences; only when no row has a problem does it call
 * definirRelacao for each row whose account the list shows.
 */
#include "relationships/arquivo_relacionamento.h"

#include <algorithm>
#include <exception>
#include <map>
#include <unordered_set>

#include "courttables/tabela.h"
#include "format/texto.h"
#include "format/utf8.h"

namespace siga::relationships {

namespace fs = std::filesystem;
using courttables::Valor;

namespace {

// Problems listed one by one up to this many; the rest are counted.
constexpr std::size_t MAXIMO_PROBLEMAS = 20;

// Index of the first field whose name matches ignoring case, so "balco" finds BALCO; nullopt when
// none does.
std::optional<std::size_t> campoExato(const courttables::PacoteDados& p, std::string_view nome) {
    for (std::size_t i = 0; i < p.campos.size(); ++i)
        if (format::igualSemCaixa(p.campos[i].nome, nome)) return i;
    return std::nullopt;
}

// A row shorter than the field index or a null value gives an empty string; otherwise the value
// trimmed.
std::string textoDe(const std::vector<Valor>& linha, std::size_t campo) {
    return campo < linha.size() && linha[campo] ? std::string(format::apara(*linha[campo])) : std::string();
}

// An empty string counts as all digits, so a blank sequence passes the import's check.
bool soDigitos(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

courttables::PacoteDados pacoteRelacionamento(const RelacionamentoPlanoContas& rel) {
    courttables::PacoteDados p;
    p.campos = {courttables::campoTexto("BALCO", 20), courttables::campoTexto("SIGFIS", 30),
                courttables::campoTexto("SEQTCE", 10)};
    const auto& lista = rel.lista();
    for (std::size_t l = 0; l < rel.linhas(); ++l) {
        // Rows whose code is blank after trimming are left out, so a code emptied in the list is
        // not exported.
        if (format::apara(rel.codigo(l)).empty()) continue;
        auto texto = [&](std::size_t c) -> Valor {
            const database::Valor& v = lista.valor(l, c);
            return v.nulo() ? Valor() : Valor(v.texto());
        };
        p.linhas.push_back({texto(rel.colunaBalco()), texto(rel.colunaCodigo()), texto(rel.colunaSeq())});
    }
    return p;
}

courttables::PacoteDados pacoteRelacionamentoCompleto(const RelacionamentoPlanoContas& rel, database::Transacao& t) {
    if (rel.exibicao() == ExibicaoPlano::Inicial) return pacoteRelacionamento(rel);
    RelacionamentoPlanoContas inicial;
    inicial.carregar(t, ExibicaoPlano::Inicial);
    courttables::PacoteDados p = pacoteRelacionamento(inicial);
    std::map<std::string, std::vector<Valor>> porConta;
    // Keyed by account text so the result comes out in account order; a null BALCO becomes the
    // empty key.
    for (auto& linha : p.linhas) porConta[linha[0] ? *linha[0] : std::string()] = std::move(linha);
    // What the list shows wins, as the user left it.
    for (std::size_t l = 0; l < rel.linhas(); ++l) porConta.erase(rel.balco(l));
    // Only rows that still carry a code come back after the erase: with A=1 and B=2 in the opening
    // list and the list showing B blanked and C=3, the result is A, C.
    for (auto& linha : pacoteRelacionamento(rel).linhas) porConta[linha[0] ? *linha[0] : std::string()] = std::move(linha);
    p.linhas.clear();
    for (auto& [conta, linha] : porConta) p.linhas.push_back(std::move(linha));
    return p;
}

std::size_t exportarRelacionamento(const RelacionamentoPlanoContas& rel, const fs::path& arquivo) {
    const courttables::PacoteDados p = pacoteRelacionamento(rel);
    courttables::gravarPacoteDados(p, arquivo);
    return p.linhas.size();
}

std::size_t exportarRelacionamento(const RelacionamentoPlanoContas& rel, const fs::path& arquivo,
                                   database::Transacao& t) {
    const courttables::PacoteDados p = pacoteRelacionamentoCompleto(rel, t);
    courttables::gravarPacoteDados(p, arquivo);
    return p.linhas.size();
}

std::string mensagemExportado(const fs::path& arquivo) {
    return std::string(textos_plano::EXPORTADO_INICIO) + courttables::textoCaminho(arquivo) + textos_plano::EXPORTADO_FIM;
}

std::string mensagemExportadoCompleto(const fs::path& arquivo, std::size_t contas) {
    return mensagemExportado(arquivo) + textos_plano::EXPORTADO_COMPLETO + std::to_string(contas) +
           textos_plano::EXPORTADO_COMPLETO_FIM;
}

ResultadoImportacao importarRelacionamento(RelacionamentoPlanoContas& rel, const fs::path& arquivo,
                                           database::Transacao& t, const courttables::TabelaTce* elenco,
                                           const std::string& semElenco) {
    ResultadoImportacao r;
    courttables::PacoteDados p;
    try {
        // A read failure stops here, the exception's text both in the message and as the only
        // problem.
        p = courttables::lerPacoteDados(arquivo);
    } catch (const std::exception& e) {
        r.mensagem = std::string(textos_arquivo::NAO_LIDO) + e.what();
        r.problemas.push_back(e.what());
        return r;
    }
    const auto cBalco = campoExato(p, "BALCO");
    const auto cSigfis = campoExato(p, "SIGFIS");
    const auto cSeq = campoExato(p, "SEQTCE");
    if (!cBalco || !cSigfis || !cSeq) {
        std::string faltam;
        // Missing names are joined in this fixed order, e.g. "SIGFIS, SEQTCE" when only BALCO is
        // present.
        for (auto [campo, nome] : {std::pair{cBalco, "BALCO"}, std::pair{cSigfis, "SIGFIS"}, std::pair{cSeq, "SEQTCE"}})
            if (!campo) faltam += (faltam.empty() ? "" : ", ") + std::string(nome);
        r.mensagem = std::string(textos_arquivo::SEM_CAMPOS) + faltam + ". Nada foi importado.\r" +
                     courttables::textoCaminho(arquivo);
        r.problemas.push_back("faltam os campos " + faltam);
        return r;
    }
    if (!elenco) {
        r.mensagem = semElenco + textos_arquivo::SEM_ELENCO;
        r.problemas.push_back(semElenco);
        return r;
    }

    // Every account of the chart, to tell an unknown account from one the list does not show.
    std::unordered_set<std::string> contas;
    {
        // The chart's accounts, trimmed; a file account the chart has but the list does not show
        // is later counted as ignored instead of as a problem.
        database::Comando q(t, "select BALCO from CONPLA_TCE where BALCO is not null");
        q.abrir();
        while (q.proxima()) contas.insert(std::string(format::apara(q[std::size_t{0}].texto())));
    }

    std::size_t total = 0;
    // Counts every problem but keeps only the first MAXIMO_PROBLEMAS texts, numbering rows from 1.
    auto problema = [&](std::size_t linha, const std::string& texto) {
        ++total;
        if (r.problemas.size() < MAXIMO_PROBLEMAS)
            r.problemas.push_back("Linha " + std::to_string(linha + 1) + ": " + texto);
    };
    for (std::size_t i = 0; i < p.linhas.size(); ++i) {
        const auto& linha = p.linhas[i];
        const std::string balco = textoDe(linha, *cBalco);
        const std::string sigfis = textoDe(linha, *cSigfis);
        const std::string seq = textoDe(linha, *cSeq);
        if (balco.empty()) {
            problema(i, "sem a conta (BALCO).");
            continue;
        }
        if (!contas.count(balco)) problema(i, "a conta " + balco + " não existe no Plano de Contas.");
        // A blank court code is not checked, so a file can clear an account's code.
        if (!sigfis.empty() && !elenco->contem(sigfis))
            problema(i, "conta " + balco + ": o código TCM " + sigfis + " não existe no Elenco de Contas do TCM.");
        // The sequence may be blank or up to 10 digits: "12345678901" fails, as does "12a".
        if (!soDigitos(seq) || seq.size() > 10)
            problema(i, "conta " + balco + ": a sequência TCM \"" + seq + "\" deve ter só dígitos (no máximo 10).");
    }
    // Any problem returns before the list is touched: with 25 problems the message lists 20 and
    // adds "... e mais 5 problema(s)."
    if (total > 0) {
        r.mensagem = textos_arquivo::COM_PROBLEMAS;
        for (const auto& pr : r.problemas) r.mensagem += "\r" + pr;
        if (total > r.problemas.size())
            r.mensagem += "\r... e mais " + std::to_string(total - r.problemas.size()) + " problema(s).";
        return r;
    }

    // Everything checked: now the list takes the file's values.
    for (const auto& linha : p.linhas) {
        // Accounts the list does not show are counted in ignoradas.
        const auto l = rel.linhaDaConta(textoDe(linha, *cBalco));
        if (!l) {
            ++r.ignoradas;
            continue;
        }
        rel.definirRelacao(*l, textoDe(linha, *cSigfis), textoDe(linha, *cSeq));
        ++r.aplicadas;
    }
    r.importado = true;
    r.mensagem = textos_plano::IMPORTADO;
    return r;
}

}  // namespace siga::relationships

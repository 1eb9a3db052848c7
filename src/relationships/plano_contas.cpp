/*
 * Edits CODIGO_TCE and SEQ_TCE of CONPLA_TCE accounts against the court chart, loads that chart
 * from its file, and serves its pick list and import. The list is rebuilt by carregar from one of
 * three fixed selections; the chart is held by pointer through definirElenco, and every lookup
 * depends on it: without it typed codes are refused and F2 answers SemElenco. definirCodigo and
 * relacionar both end in definirRelacao, which sets code and sequence together through
 * definirTexto. salvar uses the same conflict path as the other relationship lists.
 */
#include "relationships/plano_contas.h"

#include <algorithm>
#include <exception>

#include "courttables/datapacket.h"
#include "format/funcoes.h"
#include "format/texto.h"
#include "format/utf8.h"
#include "relationships/pesquisa.h"

namespace siga::relationships {

using database::Valor;
namespace fs = std::filesystem;

namespace {

// The same column list heads every branch, as UNION requires.
constexpr const char* CAMPOS = "SELECT DISTINCT A.BALCO, A.TITCO, A.CODIGO_TCE, A.SEQ_TCE, A.TIPO, A.GRUPO FROM CONPLA_TCE A";

std::string selecaoInicial() {
    // First branch: accounts whose BALCO appears in CONDIA_TCE; second: accounts named by some
    // DESCON.BALCO_TCE.
    std::string s = std::string(CAMPOS) + " INNER JOIN CONDIA_TCE B ON B.BALCO = A.BALCO WHERE A.BALCO IS NOT NULL";
    s += " UNION " + std::string(CAMPOS) + " INNER JOIN DESCON B ON B.BALCO_TCE = A.BALCO WHERE A.BALCO IS NOT NULL";
    s += " UNION " + std::string(CAMPOS) + " WHERE (A.TIPO = 'S') AND (A.BALCO IN (";
    // The title accounts above the moved accounts of the financial and permanent groups.
    for (int n = 1; n <= 7; ++n) {
        const std::string col = "A.N" + std::to_string(n);
        if (n > 1) s += " UNION ";
        s += "SELECT DISTINCT " + col +
             " FROM CONPLA_TCE A INNER JOIN CONDIA_TCE B ON B.BALCO = A.BALCO WHERE (A.BALCO IS NOT NULL) AND (" + col +
             " IS NOT NULL) AND (A.GRUPO IN('F','P'))";
    }
    // UNION drops duplicate rows; ORDER BY 1 sorts by BALCO.
    s += ")) ORDER BY 1";
    return s;
}

database::DefinicaoListaEditavel definicao(ExibicaoPlano e) {
    // BALCO identifies the row and only CODIGO_TCE and SEQ_TCE are written back; the selection
    // follows the display.
    return {"CONPLA_TCE", selecaoPlano(e), {"BALCO"}, {"CODIGO_TCE", "SEQ_TCE"}};
}

}  // namespace

const std::string& selecaoPlano(ExibicaoPlano e) {
    // Function statics are built once, on the first call, so the returned references stay valid
    // for the whole run.
    static const std::string inicial = selecaoInicial();
    // Accounts in CONDIA_TCE with null or empty SEQ_TCE, plus every title account.
    static const std::string semRelacionamento =
        std::string(CAMPOS) +
        " INNER JOIN CONDIA_TCE B ON B.BALCO = A.BALCO WHERE A.BALCO IS NOT NULL AND (A.SEQ_TCE IS NULL OR A.SEQ_TCE "
        "= '') UNION " +
        CAMPOS + " WHERE A.TIPO = 'S' ORDER BY 1";
    static const std::string todas = std::string(CAMPOS) +
                                     " INNER JOIN CONDIA_TCE B ON B.BALCO = A.BALCO WHERE A.BALCO IS NOT NULL UNION " +
                                     CAMPOS + " WHERE A.TIPO = 'S' ORDER BY 1";
    // Inicial, and any value outside the enum, get the initial selection.
    switch (e) {
        case ExibicaoPlano::SemRelacionamento: return semRelacionamento;
        case ExibicaoPlano::Todas: return todas;
        case ExibicaoPlano::Inicial: break;
    }
    return inicial;
}

ElencoTce carregarElencoTce(const fs::path& pastaTabelas) {
    ElencoTce r;
    r.arquivo = pastaTabelas / std::string(courttables::PLANO_CONTAS.arquivo);
    std::error_code ec;
    // The error_code overload reports any failure to inspect the path as the file not being found,
    // without throwing.
    if (!fs::is_regular_file(r.arquivo, ec)) {
        r.erro = std::string(textos_plano::TABDEF) + textos_plano::XML_NAO_ENCONTRADO + "\r" +
                 courttables::textoCaminho(r.arquivo);
        return r;
    }
    try {
        r.tabela = courttables::TabelaTce::carregar(r.arquivo);
    } catch (const std::exception& e) {
        // A damaged file is told as such, with the file and the cause, never as a crash.
        r.erro = std::string(textos_plano::TABDEF) + e.what();
        const std::string caminho = courttables::textoCaminho(r.arquivo);
        // The path is added only when the exception text does not already name it, so it never
        // appears twice.
        if (r.erro.find(caminho) == std::string::npos) r.erro += "\r" + caminho;
    }
    return r;
}

RelacionamentoPlanoContas::RelacionamentoPlanoContas() : lista_(definicao(ExibicaoPlano::Inicial)) {}

void RelacionamentoPlanoContas::carregar(database::Transacao& t, ExibicaoPlano e) {
    // Loaded into a new list first: if carregar throws, lista_ and exibicao_ stay as they were.
    database::ListaEditavel nova(definicao(e));
    nova.carregar(t);
    lista_ = std::move(nova);
    exibicao_ = e;
}

std::size_t RelacionamentoPlanoContas::colunaBalco() const { return static_cast<std::size_t>(lista_.indiceColuna("BALCO")); }
std::size_t RelacionamentoPlanoContas::colunaTitco() const { return static_cast<std::size_t>(lista_.indiceColuna("TITCO")); }
std::size_t RelacionamentoPlanoContas::colunaCodigo() const {
    return static_cast<std::size_t>(lista_.indiceColuna("CODIGO_TCE"));
}
std::size_t RelacionamentoPlanoContas::colunaSeq() const { return static_cast<std::size_t>(lista_.indiceColuna("SEQ_TCE")); }

std::string RelacionamentoPlanoContas::balco(std::size_t l) const { return lista_.valor(l, colunaBalco()).texto(); }
std::string RelacionamentoPlanoContas::titco(std::size_t l) const { return lista_.valor(l, colunaTitco()).texto(); }
std::string RelacionamentoPlanoContas::codigo(std::size_t l) const { return lista_.valor(l, colunaCodigo()).texto(); }
std::string RelacionamentoPlanoContas::seq(std::size_t l) const { return lista_.valor(l, colunaSeq()).texto(); }
std::string RelacionamentoPlanoContas::tipo(std::size_t l) const {
    // Trimmed, so "S " still makes the row a title account.
    return std::string(format::apara(lista_.valor(l, static_cast<std::size_t>(lista_.indiceColuna("TIPO"))).texto()));
}

std::optional<std::size_t> RelacionamentoPlanoContas::linhaDaConta(std::string_view b) const {
    // Exact comparison, without trimming.
    for (std::size_t l = 0; l < linhas(); ++l)
        if (balco(l) == b) return l;
    return std::nullopt;
}

std::optional<std::size_t> RelacionamentoPlanoContas::contaTce(std::size_t l) const {
    // Without a chart no row has a court account.
    if (!elenco_) return std::nullopt;
    const std::string c = codigo(l);
    if (c.empty()) return std::nullopt;
    return elenco_->localizar(c);
}

std::string RelacionamentoPlanoContas::barraTce(std::size_t l) const {
    const auto r = contaTce(l);
    if (!r) return {};
    return std::string(17, ' ') + elenco_->codigo(*r) + "  " + elenco_->descricao(*r);
}

bool RelacionamentoPlanoContas::pendente(std::size_t l) const {
    // Title accounts are never drawn as pending.
    if (sintetica(l)) return false;
    // A blank code or sequence is pending even without a chart.
    if (format::apara(codigo(l)).empty() || format::apara(seq(l)).empty()) return true;
    const auto r = contaTce(l);
    // A code missing from the chart is not pending; only a found court account of TIPO "N" is.
    return r && elenco_->tipo(*r) == "N";
}

void RelacionamentoPlanoContas::definirTexto(std::size_t l, std::size_t c, std::string_view texto) {
    // A blank cell is no relation: kept as read when it was already blank, else null.
    if (format::apara(texto).empty()) {
        const Valor& lido = lista_.original(l, c);
        // Typed blank: a cell read as null or as text becomes null; a cell read as "" or "  "
        // keeps that value, so the row stays unchanged.
        lista_.definir(l, c, lido.nulo() || !format::apara(lido.texto()).empty() ? Valor(nullptr) : lido);
        return;
    }
    // Non-blank text is stored as given, not trimmed.
    lista_.definir(l, c, Valor(std::string(texto)));
}

CodigoDigitado RelacionamentoPlanoContas::definirCodigo(std::size_t l, std::string_view texto) {
    CodigoDigitado r;
    // A row out of range or a title account: not taken, with an empty message.
    if (l >= linhas() || sintetica(l)) return r;
    const std::string_view t = format::apara(texto);
    if (t.empty()) {
        // No court account: no sequence either.
        definirRelacao(l, "", "");
        r.aceito = true;
        return r;
    }
    // The width check comes before the chart, so an over-long code is refused even when the chart
    // is missing.
    if (format::comprimento(t) > 30) {
        r.mensagem = textos_plano::CODIGO_LONGO;
        return r;
    }
    if (!elenco_) {
        r.mensagem = textos_plano::DIGITADO_SEM_ELENCO;
        return r;
    }
    const auto conta = elenco_->localizar(t);
    if (!conta) {
        r.mensagem = std::string(textos_plano::CODIGO_FORA_DO_ELENCO) + std::string(t) +
                     textos_plano::CODIGO_FORA_DO_ELENCO_FIM;
        return r;
    }
    if (!recebeLancamento(*elenco_, *conta)) {
        r.mensagem = textos_plano::CONTA_TIPO_N;
        return r;
    }
    // relacionar checks TIPO again and sets code and sequence together.
    r.aceito = relacionar(l, *conta);
    return r;
}

AcaoF2 RelacionamentoPlanoContas::f2(std::size_t l) {
    if (!elenco_) return AcaoF2::SemElenco;
    if (sintetica(l)) {
        // Both cells go through definirTexto, so a title read as blank stays unchanged.
        definirTexto(l, colunaCodigo(), "");
        definirTexto(l, colunaSeq(), "");
        return AcaoF2::ContaTitulo;
    }
    return AcaoF2::AbrirElenco;
}

std::string RelacionamentoPlanoContas::tituloElenco(std::size_t l) const { return balco(l) + " - " + titco(l); }

std::string RelacionamentoPlanoContas::prefixoClasse(std::size_t l) const {
    const std::string b = balco(l);
    // The first byte of BALCO, or "" for an empty BALCO.
    return b.empty() ? std::string() : b.substr(0, 1);
}

bool RelacionamentoPlanoContas::relacionar(std::size_t l, std::size_t linhaElenco) {
    if (!elenco_ || !recebeLancamento(*elenco_, linhaElenco)) return false;
    const auto s = elenco_->seq(linhaElenco);
    // A chart row without a sequence gives "", which clears SEQ_TCE as definirTexto rules.
    definirRelacao(l, elenco_->codigo(linhaElenco), s ? std::to_string(*s) : std::string());
    return true;
}

void RelacionamentoPlanoContas::definirRelacao(std::size_t l, std::string_view c, std::string_view s) {
    definirTexto(l, colunaCodigo(), c);
    definirTexto(l, colunaSeq(), s);
}

ResultadoSalvarPlano RelacionamentoPlanoContas::salvar(database::Conexao& con) {
    ResultadoSalvarPlano r;
    database::Transacao t(con);
    // Same steps as in the source list: commit and confirmar only when no row conflicts.
    const std::vector<std::size_t> conflitos = lista_.aplicar(t);
    if (conflitos.empty()) {
        t.commit();
        lista_.confirmar();
        r.salvo = true;
        r.mensagem = textos_plano::SALVO;
        return r;
    }
    t.rollback();
    std::vector<std::size_t> removidas;
    {
        database::Transacao leitura(con);
        // The conflicting rows' originals now hold what the other user wrote.
        removidas = lista_.releituraOriginais(leitura, conflitos);
        leitura.commit();
    }
    r.mensagem = textos_plano::CONFLITO;
    for (std::size_t l : conflitos) {
        const bool removida = std::find(removidas.begin(), removidas.end(), l) != removidas.end();
        const Valor& c = lista_.original(l, colunaCodigo());
        const Valor& s = lista_.original(l, colunaSeq());
        std::string linha = balco(l) + " - " + titco(l) +
                            (removida ? std::string(" (excluída por outro usuário)")
                                      : " (agora: " + (c.nulo() ? std::string("sem código") : c.texto()) + " / " +
                                            (s.nulo() ? std::string("sem sequência") : s.texto()) + ")");
        r.mensagem += "\r" + linha;
        r.conflitos.push_back(std::move(linha));
    }
    r.mensagem += "\r";
    r.mensagem += textos_plano::CONFLITO_FIM;
    return r;
}

std::vector<std::size_t> filtrarElenco(const courttables::TabelaTce& elenco, const FiltroElenco& f) {
    std::vector<std::size_t> r;
    if (f.filtrarPorConta) {
        // Only the code, beginning with what was typed.
        const Pesquisa p(f.codigoDigitado);
        for (std::size_t l = 0; l < elenco.tamanho(); ++l)
            if (p.casaCodigo(elenco.codigo(l))) r.push_back(l);
        return r;
    }
    const Pesquisa p(f.texto);
    for (std::size_t l = 0; l < elenco.tamanho(); ++l) {
        const std::string codigo = elenco.codigo(l);
        // The prefix is compared as given, with no trimming or case folding.
        if (f.usarFiltroConta && !codigo.starts_with(f.prefixo)) continue;
        if (p.casa(codigo, elenco.descricao(l))) r.push_back(l);
    }
    return r;
}

bool recebeLancamento(const courttables::TabelaTce& elenco, std::size_t linha) {
    // Only the trimmed chart type "S" receives entries.
    return format::apara(elenco.tipo(linha)) == "S";
}

ResultadoImportacaoElenco importarElenco(database::Conexao& con, const courttables::TabelaTce& elenco,
                                         const std::vector<std::size_t>& linhas) {
    ResultadoImportacaoElenco r;
    try {
        database::Transacao t(con);
        std::vector<std::string> existentes;
        {
            // Existing BALCO values, sorted so each chart code can be checked with binary_search.
            database::Comando q(t, "select BALCO from CONPLA_TCE where BALCO is not null");
            q.abrir();
            while (q.proxima()) existentes.push_back(q[std::size_t{0}].texto());
        }
        std::sort(existentes.begin(), existentes.end());
        database::Comando ins(t, "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES (?, ?, ?)");
        for (std::size_t l : linhas) {
            // Only the digits: "1.1.1.1.1.01.00" becomes "111110100".
            const std::string balco = format::SO_NUMEROS(elenco.codigo(l));
            // Empty codes, codes already present and repeats among the given rows are skipped.
            if (balco.empty() || std::binary_search(existentes.begin(), existentes.end(), balco)) continue;
            // Throwing here ends the import without reaching the commit, and the catch reports it.
            if (balco.size() > 18)
                throw std::runtime_error("a conta " + elenco.codigo(l) + " passa dos 18 dígitos do Plano de Contas.");
            // The title is cut to its column, as the list's field cuts it.
            const std::string titco(format::primeirosCaracteres(elenco.descricao(l), 90));
            // TIPO "A" for a chart row that receives entries, "S" for any other.
            ins.executar({Valor(balco), Valor(titco), Valor(std::string(recebeLancamento(elenco, l) ? "A" : "S"))});
            // Inserted in sorted position, so a second chart row with the same digits is skipped.
            existentes.insert(std::upper_bound(existentes.begin(), existentes.end(), balco), balco);
            ++r.incluidas;
        }
        t.commit();
        r.importado = true;
        r.mensagem = textos_plano::IMPORTACAO_OK;
    } catch (const std::exception& e) {
        r.importado = false;
        // Reset because nothing was committed.
        r.incluidas = 0;
        r.mensagem = std::string(textos_plano::IMPORTACAO_ERRO) + "\r" + e.what();
    }
    return r;
}

}  // namespace siga::relationships

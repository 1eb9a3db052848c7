/*
 * Builds the editable list of budget revenue items that are related to court revenue codes, plus
 * free helpers that search a court table, fill the description panel and mark items red. The class
 * keeps one editable list, made from the statement and column names that definicao returns.
 * carregar replaces that list. definirCodTce, marcarTodos and classificar change it only in
 * memory. salvar writes the pending changes in one transaction; on a conflict it rolls back,
 * rereads the current values and builds a message. situacaoReceita depends on receitaEmVermelho
 * for its no-postings case.
 */
#include "relationships/receitas.h"

#include <algorithm>

#include "format/funcoes.h"
#include "format/texto.h"
#include "format/utf8.h"
#include "relationships/pesquisa.h"

namespace siga::relationships {

using database::Valor;

namespace {
// The trailing space lets the optional entity condition be appended before SELECAO_FIM. The inner
// join leaves out any RECDIS row whose CODRE has no RECTAB row.
const char* const SELECAO_INICIO =
    "SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, RECDIS.BALCO, RECDIS.EXP_TCE FROM RECDIS "
    "INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.EXTRA='N' ";
const char* const SELECAO_FIM = " ORDER BY RECDIS.FICHA";

// Gives the list the table name, the FICHA key column and the COD_TCE and EXP_TCE columns. With
// porEmpresa the statement has exactly one placeholder, so the load must pass exactly one value.
database::DefinicaoListaEditavel definicao(bool porEmpresa) {
    std::string sql = SELECAO_INICIO;
    // The entity goes as a parameter, never as text of the statement.
    if (porEmpresa) sql += " AND RECDIS.EMPRESA = ?";
    sql += SELECAO_FIM;
    return {"RECDIS", sql, {"FICHA"}, {"COD_TCE", "EXP_TCE"}};
}
}  // namespace

std::vector<EntradaEntidade> entidadesReceita(database::Transacao& t) {
    // The consolidated entry comes first and carries no entity number.
    std::vector<EntradaEntidade> v{{textos_receita::CONSOLIDADO, std::nullopt}};
    database::Comando c(t, "SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY NOME");
    c.abrir();
    while (c.proxima()) {
        const Valor& e = c["EMPRESA"];
        // std::stoll throws std::invalid_argument when the EMPRESA text has no leading number, and
        // that exception leaves this function. For example, "12" becomes 12.
        v.push_back({e.texto() + " - " + c["NOME"].texto(), std::stoll(e.texto())});
    }
    return v;
}

// The table is taken by value, so the caller's table keeps its order.
courttables::TabelaTce ordenadaPorCodigo(courttables::TabelaTce tabela) {
    tabela.ordenarPorCodigo();
    return tabela;
}

std::vector<std::size_t> itensComPrefixo(const courttables::TabelaTce& tabela, std::string_view prefixo) {
    // An empty prefix selects every row, as the indices 0 to size-1 in table order.
    if (prefixo.empty()) {
        std::vector<std::size_t> todas(tabela.tamanho());
        for (std::size_t i = 0; i < todas.size(); ++i) todas[i] = i;
        return todas;
    }
    return tabela.filtrarPorPrefixo(prefixo);
}

// One Pesquisa is built and then tested against each row in turn, so the indices come out
// ascending.
std::vector<std::size_t> itensDaPesquisa(const courttables::TabelaTce& tabela, std::string_view texto) {
    const Pesquisa p(texto);
    std::vector<std::size_t> r;
    for (std::size_t l = 0; l < tabela.tamanho(); ++l)
        if (p.casa(tabela.codigo(l), tabela.descricao(l))) r.push_back(l);
    return r;
}

std::string textoPainel(const courttables::TabelaTce* tabela, std::string_view codTce) {
    if (!tabela) return {};
    const auto l = tabela->localizar(codTce);
    if (!l) return {};
    // For example, code "1112" gives 17 spaces, then "1112", then two spaces, then the
    // description.
    return std::string(17, ' ') + tabela->codigo(*l) + "  " + tabela->descricao(*l);
}

bool receitaEmVermelho(const courttables::TabelaTce* tabela, std::string_view codTce) {
    const std::string_view c = format::apara(codTce);
    // A blank code is red even with no table loaded; with no table, any non-blank code is not red.
    if (c.empty()) return true;
    if (!tabela) return false;
    // Takes the first 8 characters of the trimmed code, trims them again and passes them through
    // SO_NUMEROS. Only that key is looked up, never the full code.
    const std::string chave = format::SO_NUMEROS(format::apara(format::primeirosCaracteres(c, 8)));
    if (chave.empty()) return false;
    const auto l = tabela->localizar(chave);
    return l && tabela->tipo(*l) == "N";
}

const char* textoSituacao(SituacaoReceita s) {
    switch (s) {
        case SituacaoReceita::Relacionada: return "relacionada";
        case SituacaoReceita::SemCodigo: return "sem código do TCM";
        case SituacaoReceita::SemLancamento: return "item do TCM que não recebe lançamento (LANÇ. N)";
        case SituacaoReceita::ForaDaTabela: return "código fora da tabela do TCM";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

SituacaoReceita situacaoReceita(const courttables::TabelaTce* tabela, std::string_view codTce) {
    const std::string_view c = format::apara(codTce);
    if (c.empty()) return SituacaoReceita::SemCodigo;
    // The order matters. A blank code is tested first, and with no table every other code counts
    // as related. The type-N lookup by key comes before the full-code membership test, so an item
    // whose key finds a type-N row is SemLancamento even when its full code is not in the table.
    if (!tabela) return SituacaoReceita::Relacionada;
    if (receitaEmVermelho(tabela, c)) return SituacaoReceita::SemLancamento;
    if (!tabela->contem(c)) return SituacaoReceita::ForaDaTabela;
    return SituacaoReceita::Relacionada;
}

// Starts with the all-entities definition; nothing is read until carregar is called.
RelacionamentoReceitas::RelacionamentoReceitas() : lista_(definicao(false)) {}

void RelacionamentoReceitas::carregar(database::Transacao& t, std::optional<long long> empresa) {
    // Entity 0 stands for no entity, as in the list of the screen.
    if (empresa && *empresa == 0) empresa.reset();
    // The new list is loaded before it is assigned, so if the load throws, lista_ and empresa_
    // keep their old contents.
    database::ListaEditavel nova(definicao(empresa.has_value()));
    if (empresa)
        nova.carregar(t, {Valor(*empresa)});
    else
        nova.carregar(t);
    // Assigned in place: the grid's model keeps a reference to the list.
    lista_ = std::move(nova);
    // Stored after 0 has become nullopt, so recarregar repeats the same filter.
    empresa_ = empresa;
}

std::size_t RelacionamentoReceitas::coluna(std::string_view nome) const {
    return static_cast<std::size_t>(lista_.indiceColuna(nome));
}

std::string RelacionamentoReceitas::codTce(std::size_t l) const {
    // Trimmed so that a code of blanks reads as empty, which is how classificar finds unrelated
    // items.
    return std::string(format::apara(lista_.valor(l, coluna("COD_TCE")).texto()));
}
std::string RelacionamentoReceitas::ficha(std::size_t l) const { return lista_.valor(l, coluna("FICHA")).texto(); }
std::string RelacionamentoReceitas::codre(std::size_t l) const { return lista_.valor(l, coluna("CODRE")).texto(); }
std::string RelacionamentoReceitas::nomre(std::size_t l) const { return lista_.valor(l, coluna("NOMRE")).texto(); }
std::string RelacionamentoReceitas::expTce(std::size_t l) const { return lista_.valor(l, coluna("EXP_TCE")).texto(); }

std::string RelacionamentoReceitas::definirCodTce(std::size_t linha, std::string_view texto) {
    const std::string_view t = format::apara(texto);
    // The length is measured by format::comprimento on the trimmed text. Over 18 returns the
    // message and leaves the cell untouched.
    if (format::comprimento(t) > 18) return textos_receita::CODIGO_LONGO;
    const std::size_t c = coluna("COD_TCE");
    if (!t.empty()) {
        lista_.definir(linha, c, Valor(std::string(t)));
        return {};
    }
    // Emptied: null, unless it was read empty (then nothing changed).
    const Valor& lido = lista_.original(linha, c);
    // For example, original null stays null, original "  " is restored as read, and original
    // "1112" becomes null.
    lista_.definir(linha, c, lido.nulo() || format::apara(lido.texto()).empty() ? lido : Valor(nullptr));
    return {};
}

void RelacionamentoReceitas::marcarTodos(bool exportar) {
    const std::size_t c = coluna("EXP_TCE");
    // Writes "S" or "N" into every loaded row. Nothing reaches the database before salvar.
    for (std::size_t l = 0; l < linhas(); ++l) lista_.definir(l, c, Valor(exportar ? "S" : "N"));
}

std::size_t RelacionamentoReceitas::classificar(const courttables::TabelaTce& tabela) {
    // The court's codes in order: the first one with the key as prefix is the one taken.
    std::vector<std::string> codigos;
    codigos.reserve(tabela.tamanho());
    for (std::size_t i = 0; i < tabela.tamanho(); ++i) codigos.push_back(tabela.codigo(i));
    // Sorting lets lower_bound find the smallest code not below the key; if any code starts with
    // the key, that code is this one. For example, key "1112" over "1111", "11120101", "1112020"
    // lands on "11120101".
    std::sort(codigos.begin(), codigos.end());

    std::size_t relacionadas = 0;
    const std::size_t c = coluna("COD_TCE");
    for (std::size_t l = 0; l < linhas(); ++l) {
        if (!codTce(l).empty()) continue;
        // For example, CODRE "1.1.1.2.01.05" takes the first 10 characters "1.1.1.2.01", and
        // removing the points gives the key "111201".
        std::string chave(format::primeirosCaracteres(codre(l), 10));
        chave.erase(std::remove(chave.begin(), chave.end(), '.'), chave.end());
        // An item without a local code would take the first court code of all.
        if (chave.empty()) continue;
        const auto it = std::lower_bound(codigos.begin(), codigos.end(), chave);
        // No code at or after the key begins with it, so the row stays unrelated.
        if (it == codigos.end() || it->compare(0, chave.size(), chave) != 0) continue;
        lista_.definir(l, c, Valor(*it));
        ++relacionadas;
    }
    return relacionadas;
}

ResultadoSalvarReceitas RelacionamentoReceitas::salvar(database::Conexao& con) {
    ResultadoSalvarReceitas r;
    database::Transacao t(con);
    // aplicar returns the rows whose write conflicted; an empty result means every change was
    // applied.
    const std::vector<std::size_t> conflitos = lista_.aplicar(t);
    if (conflitos.empty()) {
        t.commit();
        // Confirmed only after the commit, so if the commit throws, the edits stay pending.
        lista_.confirmar();
        r.salvo = true;
        r.mensagem = textos_receita::SALVO;
        return r;
    }
    // The rollback also undoes the rows that did not conflict, so nothing is saved in part.
    t.rollback();
    std::vector<std::size_t> removidas;
    {
        database::Transacao leitura(con);
        // The current values are read in a separate transaction. Rows that releituraOriginais
        // returns are reported below as deleted by another user.
        removidas = lista_.releituraOriginais(leitura, conflitos);
        leitura.commit();
    }
    r.mensagem = textos_receita::CONFLITO;
    const std::size_t cTce = coluna("COD_TCE");
    const std::size_t cExp = coluna("EXP_TCE");
    for (std::size_t l : conflitos) {
        const bool removida = std::find(removidas.begin(), removidas.end(), l) != removidas.end();
        std::string linha = ficha(l) + " - " + codre(l) + " - " + nomre(l);
        if (removida) {
            linha += " (excluída por outro usuário)";
        } else {
            const Valor& cod = lista_.original(l, cTce);
            const Valor& exp = lista_.original(l, cExp);
            // Shows the newly read values: a null or blank code becomes "sem código", and a null
            // flag becomes "-".
            linha += " (agora: " + (cod.nulo() || format::apara(cod.texto()).empty() ? std::string("sem código") : cod.texto()) +
                     ", exportar " + (exp.nulo() ? std::string("-") : exp.texto()) + ")";
        }
        // Each conflict goes on its own line, with "\r" as the separator that the message texts
        // use.
        r.mensagem += "\r" + linha;
        r.conflitos.push_back(std::move(linha));
    }
    r.mensagem += "\r";
    r.mensagem += textos_receita::CONFLITO_FIM;
    return r;
}

}  // namespace siga::relationships

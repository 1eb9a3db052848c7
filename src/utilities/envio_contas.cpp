/*
 * Backs the two send-date grids: each class holds a ListaEditavel loaded from a fixed statement,
 * takes typed edits through its definir methods (which reject bad input and leave the row as it
 * was), and keeps them pending until salvar hands them to salvarLista. salvarLista writes them in
 * one transaction or, on conflicts, rolls back and rereads the changed rows. ElencoContabil also
 * keeps visiveis_, the filtered row indexes that its alterarTodas touches. It must be refreshed by
 * filtrar after every load, which carregar does itself.
 */
#include "utilities/envio_contas.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "format/texto.h"
#include "format/utf8.h"
#include "utilities/acerto.h"

namespace siga::utilities {

using database::Valor;

namespace {

const char* const SQL_CONTAS =
    "SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME FROM DESCON C INNER JOIN "
    "TABEMPRESA E ON E.EMPRESA = C.EMPRESA  order by C.CONTA";
const char* const SQL_CONTAS_ENTIDADE =
    "SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME FROM DESCON C INNER JOIN "
    "TABEMPRESA E ON E.EMPRESA = C.EMPRESA  WHERE C.EMPRESA=? order by C.CONTA";
const char* const SQL_ELENCO =
    "SELECT DISTINCT CONPLA_ORLA.EMPRESA, CONPLA_ORLA.BALCO, CONPLA_ORLA.TITCO, CONPLA_ORLA.D_C, "
    "CONPLA_ORLA.DT_INSERIR FROM CONPLA_ORLA";

// At least two digits, left-padded with zeros: 5 gives "05", 123 stays "123".
std::string doisDigitos(std::int64_t n) {
    char b[32];
    std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(n));
    return b;
}

// Converts a missing column into a logic_error, so every caller can use the index unchecked.
std::size_t coluna(const database::ListaEditavel& l, std::string_view nome) {
    const int i = l.indiceColuna(nome);
    if (i < 0) throw std::logic_error("coluna ausente da lista: " + std::string(nome));
    return static_cast<std::size_t>(i);
}

// Applies the edits of a list in one transaction (see ListaEditavel::aplicar); a row that
// another user changed meanwhile stops the whole save, and what that user wrote is read
// as the new starting point, the edits kept.
ResultadoSalvarEnvio salvarLista(database::ListaEditavel& lista, database::Conexao& con,
                                 const std::function<std::string(std::size_t)>& descrever) {
    // salvo stays false on every path except the one with no conflicts.
    ResultadoSalvarEnvio r;
    database::Transacao t(con);
    const std::vector<std::size_t> conflitos = lista.aplicar(t);
    if (conflitos.empty()) {
        t.commit();
        // Confirmed only after the commit succeeded, so a failing commit leaves the edits pending
        // for another try.
        lista.confirmar();
        r.salvo = true;
        r.mensagem = textos_envio::SALVO;
        return r;
    }
    // Nothing of this attempt is kept in the database; the conflicting rows' current values are
    // then read in a separate transaction of their own.
    t.rollback();
    std::vector<std::size_t> removidas;
    {
        database::Transacao leitura(con);
        removidas = lista.releituraOriginais(leitura, conflitos);
        leitura.commit();
    }
    r.mensagem = textos_envio::CONFLITO;
    // One line per conflicting row, each after "\r", marked when releituraOriginais reported the
    // row as gone.
    for (std::size_t l : conflitos) {
        std::string linha = descrever(l);
        if (std::find(removidas.begin(), removidas.end(), l) != removidas.end()) linha += " (excluída por outro usuário)";
        r.mensagem += "\r" + linha;
        r.conflitos.push_back(std::move(linha));
    }
    r.mensagem += "\r";
    r.mensagem += textos_envio::CONFLITO_FIM;
    return r;
}

}  // namespace

std::vector<std::string> entradasEntidades(const std::vector<database::Entidade>& entidades) {
    // The consolidated entry always comes first, so the entry at index 0 maps to entity 0.
    std::vector<std::string> v{textos_envio::CONSOLIDADO};
    for (const database::Entidade& e : entidades) v.push_back(doisDigitos(e.empresa) + " - " + e.nome);
    return v;
}

std::optional<std::int64_t> empresaDaEntrada(std::string_view entrada) {
    // Without " - " the whole entry is taken as the number, so "7" gives 7.
    const std::size_t fim = entrada.find(" - ");
    const std::string_view numero = format::apara(entrada.substr(0, fim));
    // At most 18 digits, which always fit in an int64, so the loop below cannot overflow; "00 -
    // CONSOLIDADO" gives 0 and "Selecione uma Entidade ..." gives nullopt.
    if (numero.empty() || numero.size() > 18) return std::nullopt;
    std::int64_t n = 0;
    for (char ch : numero) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return n;
}

bool dataDigitada(std::string_view texto, Valor& valor) {
    const std::string t(format::apara(texto));
    // A blank or all-space cell clears the date (null), which counts as valid input.
    if (t.empty()) {
        valor = Valor(nullptr);
        return true;
    }
    format::Data d;
    if (!format::Data::deTexto(t, d)) return false;
    valor = Valor(d);
    return true;
}

// ------------------------------------------------------------------ current accounts

ContasCorrentes::ContasCorrentes()
    : lista_(database::DefinicaoListaEditavel{"DESCON", SQL_CONTAS, {"CONTA"}, {"DT_INSERIR"}}) {}

void ContasCorrentes::carregar(database::Transacao& t, std::optional<std::int64_t> empresa) {
    // The entity is a bound parameter and compared whole: entity 123 is not entity 12.
    if (empresa && *empresa > 0) {
        database::ListaEditavel l(database::DefinicaoListaEditavel{"DESCON", SQL_CONTAS_ENTIDADE, {"CONTA"}, {"DT_INSERIR"}});
        l.carregar(t, {Valor(static_cast<long long>(*empresa))});
        lista_ = std::move(l);
    } else {
        database::ListaEditavel l(database::DefinicaoListaEditavel{"DESCON", SQL_CONTAS, {"CONTA"}, {"DT_INSERIR"}});
        l.carregar(t);
        lista_ = std::move(l);
    }
}

std::string ContasCorrentes::texto(std::size_t linha, std::string_view c) const {
    // Throws logic_error for a column the statement does not return.
    return lista_.valor(linha, coluna(lista_, c)).texto();
}

bool ContasCorrentes::definirData(std::size_t linha, std::string_view texto) {
    Valor v;
    if (!dataDigitada(texto, v)) return false;
    lista_.definir(linha, coluna(lista_, "DT_INSERIR"), std::move(v));
    return true;
}

void ContasCorrentes::alterarTodas(format::Data data) {
    const std::size_t c = coluna(lista_, "DT_INSERIR");
    // Every row, whatever the caller shows.
    for (std::size_t l = 0; l < lista_.linhas(); ++l) lista_.definir(l, c, Valor(data));
}

ResultadoSalvarEnvio ContasCorrentes::salvar(database::Conexao& con) {
    // Conflicting rows are described as "CONTA - RECUR" in the message.
    return salvarLista(lista_, con, [this](std::size_t l) { return texto(l, "CONTA") + " - " + texto(l, "RECUR"); });
}

// ------------------------------------------------------------------ accounting accounts

ElencoContabil::ElencoContabil()
    : lista_(database::DefinicaoListaEditavel{"CONPLA_ORLA", SQL_ELENCO, {"EMPRESA", "BALCO"},
                                              {"DT_INSERIR", "TITCO", "D_C"}}) {}

void ElencoContabil::carregar(database::Transacao& t) {
    lista_.carregar(t);
    // Resets visiveis_ to every row; without this it would still hold indexes from the previous
    // load.
    filtrar("", format::Data());
}

std::string ElencoContabil::conta(std::size_t linha) const {
    // For example, BALCO "11130500" and EMPRESA 3 give "1113050003".
    return lista_.valor(linha, coluna(lista_, "BALCO")).texto() +
           doisDigitos(lista_.valor(linha, coluna(lista_, "EMPRESA")).inteiro());
}

std::string ElencoContabil::texto(std::size_t linha, std::string_view c) const {
    // CONTA is not a column of the statement, so it is computed here, the name compared without
    // regard to case.
    if (format::igualSemCaixa(c, "CONTA")) return conta(linha);
    return lista_.valor(linha, coluna(lista_, c)).texto();
}

void ElencoContabil::filtrar(std::string_view contaFiltro, format::Data maiorQue) {
    const std::string_view prefixo = format::apara(contaFiltro);
    const std::size_t cData = coluna(lista_, "DT_INSERIR");
    visiveis_.clear();
    for (std::size_t l = 0; l < lista_.linhas(); ++l) {
        // rfind at position 0 is a prefix test: "1113" keeps "1113050003".
        if (!prefixo.empty() && conta(l).rfind(prefixo, 0) != 0) continue;
        if (!maiorQue.vazia()) {
            const Valor& v = lista_.valor(l, cData);
            // With a date filter, rows without a date are hidden, and the comparison is strict: a
            // row dated on the filter date itself is hidden.
            if (v.nulo() || !(v.data() > maiorQue)) continue;
        }
        visiveis_.push_back(l);
    }
}

bool ElencoContabil::definirData(std::size_t linha, std::string_view texto) {
    Valor v;
    if (!dataDigitada(texto, v)) return false;
    lista_.definir(linha, coluna(lista_, "DT_INSERIR"), std::move(v));
    return true;
}

bool ElencoContabil::definirTitulo(std::size_t linha, std::string_view texto) {
    // Length as format::comprimento counts it; longer text is refused and the cell is left
    // untouched, while empty text stores null.
    if (format::comprimento(texto) > 50) return false;
    lista_.definir(linha, coluna(lista_, "TITCO"), texto.empty() ? Valor(nullptr) : Valor(std::string(texto)));
    return true;
}

bool ElencoContabil::definirDC(std::size_t linha, std::string_view texto) {
    if (format::comprimento(texto) > 1) return false;
    lista_.definir(linha, coluna(lista_, "D_C"), texto.empty() ? Valor(nullptr) : Valor(std::string(texto)));
    return true;
}

void ElencoContabil::alterarTodas(format::Data data) {
    const std::size_t c = coluna(lista_, "DT_INSERIR");
    // Only the rows the last filtrar kept; hidden rows keep their dates.
    for (std::size_t l : visiveis_) lista_.definir(l, c, Valor(data));
}

ResultadoSalvarEnvio ElencoContabil::salvar(database::Conexao& con) {
    return salvarLista(lista_, con, [this](std::size_t l) { return conta(l) + " - " + texto(l, "TITCO"); });
}

std::string ElencoContabil::corrigirDatas(database::Conexao& con, std::uint64_t* corrigidas) {
    int ano = 0;
    std::uint64_t n = 0;
    {
        database::Transacao t(con);
        // With exercise 2011, every date up to 31/01/2011 becomes 01/01/2011.
        ano = exercicioDaBase(t);
        if (ano <= 0) throw std::runtime_error("O exercício do cadastro do cliente (CADCLI.MEXER) não é um ano.");
        n = t.executar("UPDATE CONPLA_ORLA SET DT_INSERIR = ? WHERE CONPLA_ORLA.DT_INSERIR <= ?",
                       {Valor(format::Data(ano, 1, 1)), Valor(format::Data(ano, 1, 31))});
        t.commit();
    }
    {
        database::Transacao t(con);
        // The update is committed before the reread, so the grid shows the corrected dates; the
        // reread also drops the filter.
        carregar(t);
        t.commit();
    }
    // corrigidas may be null when the caller does not need the count.
    if (corrigidas) *corrigidas = n;
    return textos_envio::CORRIGIDO + std::to_string(ano);
}

}  // namespace siga::utilities

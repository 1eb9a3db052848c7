// Selections rewritten so their cost grows with the data read, checked against the
// statement they replace: on fixtures built to tell them apart (entries before the month,
// entries without a date, bank accounts sent without entries, several bank accounts on
// one account, another entity's rows, duplicates) both must give the same rows, value by
// value, nulls and order included, for every month, with the schema's indexes and
// without them (a real database may lack them, and the plan changes).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "apoio_geracao.h"
#include "generation/layouts/layouts.h"

using namespace siga;
using namespace siga::teste;

namespace {

using Linhas = std::vector<std::vector<std::optional<std::string>>>;

struct Resultado {
    std::vector<std::string> colunas;
    Linhas linhas;
};

Resultado ler(database::Transacao& t, const std::string& sql, const std::vector<database::Valor>& p) {
    database::Comando q(t, sql);
    q.abrir(p);
    Resultado r;
    for (std::size_t i = 0; i < q.colunas(); ++i) r.colunas.push_back(q.nomeColuna(i));
    while (q.proxima()) {
        std::vector<std::optional<std::string>> l;
        for (std::size_t i = 0; i < q.colunas(); ++i) l.push_back(q[i].textoOuNulo());
        r.linhas.push_back(std::move(l));
    }
    return r;
}

std::string mostrar(const Linhas& ls) {
    std::string s;
    for (const auto& l : ls) {
        for (const auto& v : l) s += (v ? "'" + *v + "'" : std::string("NULL")) + " | ";
        s += "\n";
    }
    return s;
}

// The run's selection of a file (its `indice`-th), with the bound values it takes in the
// month `mes`, against the statement it replaces with that statement's own values.
void compararComReferencia(CenarioGeracao& c, int numero, std::size_t indice, int mes, const std::string& referencia,
                           const std::vector<database::Valor>& valoresReferencia) {
    using namespace generation;
    std::vector<const Selecao*> doArquivo;
    const auto todas = layouts::todasSelecoes();
    for (const Selecao& s : todas)
        if (s.numero == numero) doArquivo.push_back(&s);
    ASSERT_LT(indice, doArquivo.size());
    const Selecao& s = *doArquivo[indice];

    auto p = c.lidos(c.parametros(MESES()[static_cast<std::size_t>(mes - 1)]));
    const auto periodo = calcularPeriodo(p.mes, "2012");
    ASSERT_TRUE(periodo);
    database::Transacao t(c.con, database::Transacao::Instantaneo{});
    LogErros log;
    const courttables::TabelaTce espDesp;
    const FontesTce fontes = FontesTce::carregar(t);
    ContextoGeracao ctx{p, *periodo, t, log, espDesp, fontes, c.td, 1234, c.dados, c.saida, {}};

    const Resultado esperado = ler(t, referencia, valoresReferencia);
    const Resultado obtido = ler(t, s.sql, s.parametros(ctx));
    EXPECT_EQ(obtido.colunas, esperado.colunas) << "arquivo " << numero << ", mês " << mes;
    EXPECT_EQ(obtido.linhas, esperado.linhas) << "arquivo " << numero << ", mês " << mes << "\nesperado:\n"
                                              << mostrar(esperado.linhas) << "obtido:\n"
                                              << mostrar(obtido.linhas);
    t.commit();
}

// The indexes of the schema the rewritten statements could lean on: a real accounting
// database may lack any of them.
void semIndices(CenarioGeracao& c, std::initializer_list<const char*> indices) {
    for (const char* i : indices) c.sql(std::string("DROP INDEX ") + i);
}

format::Data dia(int mes, int d) { return format::Data(2012, mes, d); }

// ---------------------------------------------------------------------------------------
// 002. CONTA CONTÁBIL

const char* const REFERENCIA_002 =
    "SELECT DISTINCT CASE COALESCE(C.BANCO,'000') WHEN '000' THEN A.BALCO ELSE (A.BALCO||'-'||C.CONTA) END AS BALCO, "
    "A.CODIGO_TCE, A.SEQ_TCE, COALESCE(C.NOME_COMPLETO, A.TITCO) AS TITCO, A.D_C, C.FONCODIGO, "
    "COALESCE(C.BANCO,'000') AS BANCO, C.AGENCIA, C.CONTA FROM CONPLA_TCE A LEFT JOIN DESCON C ON C.BALCO_TCE = A.BALCO "
    "WHERE (A.BALCO IS NOT NULL) AND (A.TIPO = 'A') AND (COALESCE(C.BANCO,'000') <> '000') AND "
    "((EXISTS (SELECT DISTINCT L.BALCO FROM CONDIA_TCE L WHERE EXTRACT(MONTH FROM L.DATAE)=? AND L.BALCO = A.BALCO) "
    "AND NOT EXISTS (SELECT DISTINCT L.BALCO FROM CONDIA_TCE L WHERE EXTRACT(MONTH FROM L.DATAE)<? AND L.BALCO = A.BALCO)) "
    "OR (C.DT_INSERIR>= ? AND C.DT_INSERIR <=?)) "
    "UNION "
    "SELECT DISTINCT A.BALCO, A.CODIGO_TCE, A.SEQ_TCE, A.TITCO, A.D_C, NULL, '000' AS BANCO, NULL, NULL "
    "FROM CONPLA_TCE A WHERE (A.BALCO IS NOT NULL) AND (A.TIPO = 'A') AND "
    "EXISTS (SELECT DISTINCT L.BALCO FROM CONDIA_TCE L WHERE EXTRACT(MONTH FROM L.DATAE)=? AND L.BALCO = A.BALCO) "
    "AND NOT EXISTS (SELECT DISTINCT L.BALCO FROM CONDIA_TCE L WHERE EXTRACT(MONTH FROM L.DATAE)<? AND L.BALCO = A.BALCO) "
    "ORDER BY 1";

void conta(CenarioGeracao& c, const database::Valor& balco, const char* titulo, const char* tipo,
           const database::Valor& dc = nulo(), const char* seq = "10") {
    c.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, SEQ_TCE, TIPO, D_C) VALUES (?, ?, ?, ?, ?, ?)",
          {balco, titulo, std::string("1.1.") + seq, seq, tipo, dc});
}
void lancamento(CenarioGeracao& c, const char* balco, const database::Valor& data, int ug = 1) {
    c.sql("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI) VALUES (?, ?, ?, 10, 0)", {ug, balco, data});
}
void contaBancaria(CenarioGeracao& c, const char* conta, const database::Valor& balcoTce, const database::Valor& banco,
                   const database::Valor& nome, const database::Valor& dtInserir, int empresa = 1) {
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, NOME_COMPLETO, BALCO_TCE, FONCODIGO, DT_INSERIR) "
          "VALUES (?, ?, ?, '0001-9', ?, ?, '01', ?)",
          {conta, empresa, banco, nome, balcoTce, dtInserir});
}

void contasDoExercicio(CenarioGeracao& c) {
    outraUnidade(c);
    // First moved in March; entries in May too, and one without a date.
    conta(c, "111110100", "BANCO DO BRASIL", "A", "D");
    lancamento(c, "111110100", dia(3, 10));
    lancamento(c, "111110100", dia(5, 2));
    lancamento(c, "111110100", nulo());
    // Three bank accounts on it: one sent in May, one cash account ("000"), one with no bank.
    contaBancaria(c, "100-1", "111110100", "001", "BB MOVIMENTO", dia(5, 20));
    contaBancaria(c, "100-2", "111110100", "001", nulo(), nulo());
    contaBancaria(c, "CX-1", "111110100", "000", "CAIXA", dia(3, 1));
    contaBancaria(c, "CX-2", "111110100", nulo(), "CAIXA 2", dia(3, 1));
    // Only entries without a date: never first moved.
    conta(c, "111110200", "BANCO SEM DATA", "A", "C");
    lancamento(c, "111110200", nulo());
    contaBancaria(c, "200-1", "111110200", "104", "CEF", dia(7, 31));
    // No entries at all; its bank account sent in June, another of another entity in June.
    conta(c, "111110300", "BANCO PARADO", "A", "D");
    contaBancaria(c, "300-1", "111110300", "237", "BRADESCO", dia(6, 1));
    contaBancaria(c, "300-2", "111110300", "237", "BRADESCO 2", dia(6, 30), 2);
    // First moved in March by another entity, in May by this one.
    conta(c, "211000000", "FORNECEDORES", "A", "C", "30");
    lancamento(c, "211000000", dia(3, 31), 2);
    lancamento(c, "211000000", dia(5, 1));
    // Synthetic: never listed, however moved.
    conta(c, "111000000", "DISPONIVEL", "S", "D");
    lancamento(c, "111000000", dia(3, 3));
    contaBancaria(c, "S-1", "111000000", "001", "SINTETICA", dia(3, 3));
    // Entries of an account missing from the chart, an account without a code.
    lancamento(c, "999999999", dia(3, 3));
    conta(c, nulo(), "SEM CODIGO", "A", "D");
    lancamento(c, "", dia(3, 3));
    // First moved in December, and a bank account moved and sent in the same month.
    conta(c, "411000000", "RECEITA", "A", "X", "32");
    lancamento(c, "411000000", dia(12, 31));
    conta(c, "111110400", "BANCO NOVO", "A", "D");
    lancamento(c, "111110400", dia(6, 15));
    contaBancaria(c, "400-1", "111110400", "001", "BB NOVO", dia(6, 10));
    contaBancaria(c, "400-2", "111110400", "001", "BB NOVO", dia(6, 10));
}

std::vector<database::Valor> valoresReferencia002(int mes) {
    const auto p = generation::calcularPeriodo(generation::MESES()[static_cast<std::size_t>(mes - 1)], "2012");
    return {mes, mes, p->inicio, p->fim, mes, mes};
}

TEST(SelecaoLinear002, MesmasLinhasQueAReferenciaEmTodoMes) {
    CenarioGeracao c;
    contasDoExercicio(c);
    for (int mes = 1; mes <= 12; ++mes) compararComReferencia(c, 2, 0, mes, REFERENCIA_002, valoresReferencia002(mes));
}

TEST(SelecaoLinear002, MesmasLinhasSemOsIndicesNemAChaveUnicaDoPlano) {
    CenarioGeracao c;
    semIndices(c, {"UX_CONPLA_TCE_BALCO", "IX_CONPLA_TCE_TIPO", "IX_CONDIA_TCE_BALCO", "IX_CONDIA_TCE_DATAE",
                   "IX_DESCON_BALCO_TCE", "IX_DESCON_DT_INSERIR"});
    contasDoExercicio(c);
    // Without its unique key the chart may repeat a code: both rows come out, in the
    // same order.
    conta(c, "111110100", "BANCO DO BRASIL (REPETIDA)", "A", "D", "11");
    conta(c, "411000000", "RECEITA", "A", "X", "32");
    for (int mes = 1; mes <= 12; ++mes) compararComReferencia(c, 2, 0, mes, REFERENCIA_002, valoresReferencia002(mes));
}

// What the month's accounts are, worked out by hand for March and June: the equivalence
// above would also hold for two equally wrong statements.
TEST(SelecaoLinear002, ContasDeMarcoEJunho) {
    CenarioGeracao c;
    contasDoExercicio(c);
    auto balcos = [&](int mes) {
        std::vector<std::string> r;
        database::Transacao t(c.con);
        for (const auto& l : ler(t, REFERENCIA_002, valoresReferencia002(mes)).linhas) r.push_back(l[0].value_or("NULL"));
        return r;
    };
    // March: 111110100 first moved (bare, and its bank account without a name; 100-1 was
    // sent in May), CX-1 and CX-2 are cash; 211000000 was moved in March by the other
    // entity, which counts; 111000000 is synthetic.
    EXPECT_EQ(balcos(3), (std::vector<std::string>{"111110100", "111110100-100-1", "111110100-100-2", "211000000"}));
    // June: 300-1 and 300-2 sent, 111110400 first moved with its two bank accounts.
    EXPECT_EQ(balcos(6), (std::vector<std::string>{"111110300-300-1", "111110300-300-2", "111110400",
                                                   "111110400-400-1", "111110400-400-2"}));
}

}  // namespace

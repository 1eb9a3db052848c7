// The zero lines of the January appropriation file: a budget line whose expense code is an
// ancestor (N1 to N6) of an analytic court account under a local expense item goes again
// with that item and no amount. Worked out by hand on a chart whose every ancestor column
// leads to a line of its own, then checked against the statement that compares the six
// columns one by one (same rows, same order), with the schema's indexes and without them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "apoio_geracao.h"
#include "generation/layouts/layouts.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;

namespace {

// A court account under element 30 (or any other), with its ancestor columns.
void contaTce(CenarioGeracao& c, const char* balco, const char* tipo, const std::vector<database::Valor>& ancestrais) {
    std::vector<database::Valor> p{balco, tipo};
    for (std::size_t i = 0; i < 7; ++i) p.push_back(i < ancestrais.size() ? ancestrais[i] : nulo());
    c.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, SEQ_TCE, TIPO, N1, N2, N3, N4, N5, N6, N7) "
          "VALUES (?, 'CONTA', '1', ?, ?, ?, ?, ?, ?, ?, ?)",
          p);
}

// A budget line of element 30 with the given breakdown (its code is 3339030 and the
// breakdown), of entity 1 (unit 1234) unless told.
void linha(CenarioGeracao& c, int ficha, const char* desdobro, const char* projativ, const database::Valor& dotac,
           int empresa = 1) {
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
          "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONCODIGO, DOTAC, EXTRA, DT_INSERIR) "
          "VALUES (?, ?, '02', '03', '0301', '0001', '12', '361', '0015', ?, '339030000000', '3', '3', '90', '30', ?, "
          "'01', ?, 'N', '10.10.2011')",
          {ficha, empresa, projativ, desdobro, dotac});
}

// One local item of element 30; accounts whose ancestors lead to lines 11 to 16, one
// column each, and to line 11 again through another account and two of its columns; an
// account of element 30 that is itself a line's code; what leads nowhere: a synthetic
// account, an account of an element without local items, an ancestor in N7.
void planoEOrcamento(CenarioGeracao& c) {
    outraUnidade(c);
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('01', 'Recursos Ordinarios', '0102')");
    c.sql("INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
          "VALUES ('339030010000', 'Combustiveis', '3', '3', '90', '30', '01')");
    contaTce(c, "333903099", "A", {"333903011", "333903012", "333903013", "333903014", "333903015", "333903016"});
    contaTce(c, "333903098", "A", {nulo(), "333903011", nulo(), nulo(), nulo(), "333903011"});
    contaTce(c, "333903097", "S", {nulo(), nulo(), nulo(), nulo(), nulo(), "333903017"});
    contaTce(c, "333903996", "A", {nulo(), nulo(), nulo(), nulo(), nulo(), "333903018"});
    contaTce(c, "333903095", "A", {nulo(), nulo(), nulo(), nulo(), nulo(), nulo(), "333903019"});

    linha(c, 1, "99", "2099", reais(123456));
    for (int k = 11; k <= 19; ++k)
        linha(c, k, std::to_string(k).c_str(), ("20" + std::to_string(k)).c_str(), reais(k * 100));
    // Another unit's line with the code of line 11.
    linha(c, 30, "11", "2030", reais(3000), 2);
}

// The record of a line of unit 1234's budget above (2012, budget unit 0301, source 0102,
// function 12, subfunction 361, programme 0015, power and organ 0203).
std::string registro(const std::string& item, const std::string& projativ, const std::string& valor) {
    return "1"                   // record type
           + std::string("1234")  // managing unit
           + item                // expense item, first 8 digits
           + dir("301", 4)       // budget unit
           + "2012"              // exercise year
           + "2"                 // action type: an activity
           + dir(projativ, 4)    // project/activity
           + dir("102", 4)       // court source
           + dir("12", 2)        // function
           + dir("361", 4)       // subfunction
           + dir("15", 4)        // programme
           + valor               // appropriation
           + " "                 // blank
           + "000000"            // fixed code
           + "000000"            // fixed code
           + dir("203", 4);      // power and organ
}

TEST(DotacaoAncestrais, CadaColunaDeAncestralLevaSuaLinhaComZeroUmaVezSo) {
    CenarioGeracao c;
    planoEOrcamento(c);
    c.gerar(c.parametros());

    confereArquivo(c, "Dotacao.txt", "Dotacao",
                   {
                       // Line 99 is itself an analytic account of the chart: it goes with its amount.
                       registro("33903000", "2099", centavos(123456)),
                       // Lines 11 to 16, one per ancestor column N1 ... N6 of 333903099, each once
                       // under the local item 339030010000 (line 11 is reached three times).
                       registro("33903001", "2011", ZERO_16),
                       registro("33903001", "2012", ZERO_16),
                       registro("33903001", "2013", ZERO_16),
                       registro("33903001", "2014", ZERO_16),
                       registro("33903001", "2015", ZERO_16),
                       registro("33903001", "2016", ZERO_16),
                       // Line 17 (ancestor of a synthetic account), 18 (of an account of element
                       // 39, which has no local item), 19 (N7) and the other unit's line: nothing.
                   });
}

// ---------------------------------------------------------------------------------------
// The statement the run's selection replaces, with the six columns compared with OR.

const char* const REFERENCIA_013_JANEIRO =
    "SELECT DISTINCT A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, "
    "A.DOTAC,(A.PODER||A.ORGAO) AS ORGAO, A.UNIDADE, C.TIPO FROM DESDIS A INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = A.EMPRESA INNER JOIN CONPLA_TCE C ON C.BALCO = "
    "(3||A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO) WHERE (Z.CODAUDESP = ?) AND (A.EXTRA = 'N') "
    "UNION "
    "SELECT DISTINCT Y.EMPRESA, T.CATEC, Y.CODLO, Y.PROJATIV, Y.FONCODIGO, Y.FUNCAO, Y.SUBFUNCAO, Y.PROGRAMA, "
    "0 AS DOTAC,(Y.PODER||Y.ORGAO) AS ORGAO, Y.UNIDADE, X.TIPO FROM TABCATEC T INNER JOIN CONPLA_TCE X ON "
    "SUBSTRING(X.BALCO FROM 1 FOR 7) = (3||T.CATEGORIA||T.GRUPO||T.MODALIDADE||T.ELEMENTO) INNER JOIN DESDIS Y ON "
    "(((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N6) OR "
    "((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N5) OR "
    "((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N4) OR "
    "((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N3) OR "
    "((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N2) OR "
    "((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N1)) "
    "INNER JOIN TABEMPRESA Z ON Z.EMPRESA = Y.EMPRESA WHERE (Z.CODAUDESP = ?) AND (X.TIPO <> 'S') ORDER BY 1";

using Linhas = std::vector<std::vector<std::optional<std::string>>>;

Linhas ler(database::Transacao& t, const std::string& sql, const std::vector<database::Valor>& p,
           std::vector<std::string>* colunas = nullptr) {
    database::Comando q(t, sql);
    q.abrir(p);
    if (colunas)
        for (std::size_t i = 0; i < q.colunas(); ++i) colunas->push_back(q.nomeColuna(i));
    Linhas r;
    while (q.proxima()) {
        std::vector<std::optional<std::string>> l;
        for (std::size_t i = 0; i < q.colunas(); ++i) l.push_back(q[i].textoOuNulo());
        r.push_back(std::move(l));
    }
    return r;
}

void comparaComAReferencia(CenarioGeracao& c) {
    using namespace generation;
    const Selecao* janeiro = nullptr;
    const auto todas = layouts::todasSelecoes();
    for (const Selecao& s : todas)
        if (s.numero == 13 && !janeiro) janeiro = &s;
    ASSERT_NE(janeiro, nullptr);

    auto p = c.lidos(c.parametros());
    const auto periodo = calcularPeriodo(p.mes, "2012");
    ASSERT_TRUE(periodo);
    database::Transacao t(c.con, database::Transacao::Instantaneo{});
    LogErros log;
    const courttables::TabelaTce espDesp;
    const FontesTce fontes = FontesTce::carregar(t);
    ContextoGeracao ctx{p, *periodo, t, log, espDesp, fontes, c.td, 1234, c.dados, c.saida, {}};
    ASSERT_TRUE(janeiro->vale(ctx));

    std::vector<std::string> colunasEsperadas, colunasObtidas;
    const Linhas esperado = ler(t, REFERENCIA_013_JANEIRO, {1234, 1234}, &colunasEsperadas);
    const Linhas obtido = ler(t, janeiro->sql, janeiro->parametros(ctx), &colunasObtidas);
    EXPECT_EQ(colunasObtidas, colunasEsperadas);
    EXPECT_EQ(obtido, esperado);
    // The fixture gives the union something to order: the line with its amount, the six
    // zero lines and, below, the second local item's.
    EXPECT_GE(esperado.size(), 7u);
    t.commit();
}

// A second local item of element 30 (each line goes once under each item), and lines
// that differ only in what the file does not show (the local code), so that the union
// has rows to tell apart beyond the first column.
void maisItensELinhas(CenarioGeracao& c) {
    c.sql("INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
          "VALUES ('339030020000', 'Generos alimenticios', '3', '3', '90', '30', '02')");
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
          "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONCODIGO, DOTAC, EXTRA, DT_INSERIR) "
          "VALUES (40, 1, '02', '03', '0301', '0002', '12', '361', '0015', '2012', '339030000000', '3', '3', '90', "
          "'30', '12', '01', 7, 'N', '10.10.2011')");
}

TEST(DotacaoAncestrais, MesmasLinhasEMesmaOrdemQueAComparacaoColunaAColuna) {
    CenarioGeracao c;
    planoEOrcamento(c);
    maisItensELinhas(c);
    comparaComAReferencia(c);
}

TEST(DotacaoAncestrais, MesmasLinhasSemOsIndices) {
    CenarioGeracao c;
    for (const char* i : {"IX_TABEMPRESA_CODAUDESP", "IX_DESDIS_EMPRESA", "UX_CONPLA_TCE_BALCO", "IX_CONPLA_TCE_TIPO",
                          "IX_DESDIS_CATEC"})
        c.sql(std::string("DROP INDEX ") + i);
    planoEOrcamento(c);
    maisItensELinhas(c);
    // Without its unique key the chart may repeat an account.
    contaTce(c, "333903099", "A", {"333903011", "333903012", "333903013", "333903014", "333903015", "333903016"});
    comparaComAReferencia(c);
}

}  // namespace

// The plan lists: programmes, indicators and actions of the multi-year plan in force at a date.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "banco_teste.h"
#include "database/erro.h"
#include "generation/listas_ppa.h"

using namespace siga::generation;
using siga::format::Data;

namespace {

// Builds a string of s repeated vezes times; a zero count gives an empty string. Used with
// accented letters, where each character takes more than one byte, so that the cuts below are
// checked in characters.
std::string repete(const std::string& s, int vezes) {
    std::string r;
    for (int i = 0; i < vezes; ++i) r += s;
    return r;
}

// A small plan. Law 1 is the plan itself; law 2 is in force from 01/01/2012; law 3 only
// from 01/01/2013. The usual date is 30/06/2012, when laws 1 and 2 are in force.
class ListasPpaTeste : public ::testing::Test {
protected:
    // Members are built in declaration order: the folder must exist before con copies the empty
    // database into it, and t opens on con.
    siga::teste::PastaTemporaria pasta;
    siga::database::Conexao con{siga::teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB")};
    siga::database::Transacao t{con};
    // Laws 1 and 2 are in force on this date. janeiro2013 falls after law 3 starts on 01/01/2013,
    // so all three count then.
    const Data junho2012{2012, 6, 30};
    const Data janeiro2013{2013, 1, 31};

    // Runs each statement in turn inside the fixture's transaction t.
    void executa(std::initializer_list<const char*> comandos) {
        for (const char* c : comandos) t.executar(c);
    }

    void SetUp() override {
        // The PPA_PROGALT 'AL' row for programme 10 does not remove it: 10 still appears in every
        // PPA and LDO list below.
        executa({
            "INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2012', 'PREFEITURA MUNICIPAL')",
            "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTINIALT) VALUES (1, 'PPA', 'NV', '100/2009', 2010, 2013, DATE '2009-07-01')",
            "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTINIALT) VALUES (2, 'PPA', 'IN', '200/2011', 2010, 2013, DATE '2012-01-01')",
            "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTINIALT) VALUES (3, 'PPA', 'IN', '300/2012', 2010, 2013, DATE '2013-01-01')",

            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0000', 'PROGRAMA INCLUÍDO')",
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0001', 'ADMINISTRAÇÃO GERAL', 'Manter a máquina pública')",
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0003', 'PROGRAMA EXCLUÍDO')",
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0004', 'SEM AÇÕES')",
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0006', 'INCLUÍDO EM 2013')",
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0007', 'SÓ NA LDO')",

            // Programmes. 12 is excluded by law 2; 13's exclusion (law 3) is not yet in force;
            // 14 comes in by law 2, 15 by law 3.
            "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) VALUES (11, '0001', 'NV', 1, 'S', 'N', 'N')",
            "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) VALUES (12, '0003', 'NV', 1, 'S', 'S', 'N')",
            "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) VALUES (13, '0004', 'NV', 1, 'S', 'N', 'N')",
            "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) VALUES (14, '0000', 'IN', 2, 'S', 'N', 'S')",
            "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) VALUES (15, '0006', 'IN', 3, 'S', 'N', 'N')",
            "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) VALUES (16, '0007', 'NV', 1, 'N', 'S', 'N')",
            "INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (12, 2, 'EX')",
            "INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (13, 3, 'EX')",
            "INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (10, 2, 'AL')",

            "INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2001', 'MANUTENÇÃO DA SECRETARIA DE EDUCAÇÃO', 'SECRETARIA MANTIDA', 'UNIDADE')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('1001', 'CONSTRUÇÃO DE ESCOLA', 'ESCOLA CONSTRUÍDA', 'UN')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('1002', 'REFORMA DE ESCOLA')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('0012', 'APOIO ADMINISTRATIVO')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('0013', 'AÇÃO EXCLUÍDA')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('0912', 'OPERAÇÃO ESPECIAL')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('9001', 'RESERVA DE CONTINGÊNCIA')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('7777', 'FORA DA LDO')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('3001', 'AÇÃO INCLUÍDA')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('3002', 'AÇÃO DE 2013')",

            // Actions of programme 10: 104 is excluded by law 2; 105's exclusion (law 3) is
            // not yet in force; 102 comes in by law 2, 103 by law 3.
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (100, 10, '2001', 1, '02', '01', '01', 'NV', 1, 100, 200, 300, 400)",
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, ANO1) VALUES (101, 10, '2001', 2, '03', '02', '02', 'NV', 1, 10.50)",
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, TIPO_LANC, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (102, 10, '1001', 1, 'IN', 2, 1.25, 1.25, 1.25, 1.25)",
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, TIPO_LANC, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (103, 10, '1002', 1, 'IN', 3, 1000, 0, 0, 0)",
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, TIPO_LANC, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (104, 10, '0013', 1, 'NV', 1, 50, 0, 0, 0)",
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, TIPO_LANC, CODLEI, ANO1) VALUES (105, 10, '0012', 1, 'NV', 1, 7)",
            // Programme 11: one action without amounts.
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI) VALUES (110, 11, '7777', 3, '01', '01', '01', 'NV', 1)",
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (140, 14, '3001', 5, '02', '03', '0004', 'IN', 2, 100, 100, 100, 100)",
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, TIPO_LANC, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (150, 15, '3002', 'IN', 3, 10, 10, 10, 10)",
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, ANO1) VALUES (160, 16, '0912', 4, '01', '02', '03', 'NV', 1, 1)",
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, TIPO_LANC, CODLEI) VALUES (161, 16, '9001', 'NV', 1)",
            "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, TIPO_LANC, CODLEI) VALUES (162, 16, '5001', 'NV', 1)",

            "INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, SITUACAO, ANO1, ANO2) VALUES (100, 2, 'AL', 50, -20)",
            "INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES (100, 3, 'AL', 999, 0, 0, 0)",
            "INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES (104, 2, 'EX', 77, 0, 0, 0)",
            "INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES (105, 3, 'EX', 5, 0, 0, 0)",
            // An amendment in force of an action whose own law is not: the amendment counts.
            "INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES (103, 2, 'AL', 3, 0, 0, 0)",
            "INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, SITUACAO, ANO4) VALUES (110, 2, 'AL', 2)",

            // Indicators of programme 10 (501 first, to show the order by indicator).
            "INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICEF, ANO4) VALUES (501, 10, 'ESCOLAS REFORMADAS', 'UN', 'NV', 1, 5, 1)",
            "INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (500, 10, 'FAMÍLIAS ATENDIDAS', 'FAMÍLIA', 'NV', 1, 10, 20, 1, 2, 3, 4)",
            "INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (500, 10, 'FAMÍLIAS ATENDIDAS', 'FAMÍLIA', 'IN', 2, 1, 1, 0.5, 0, 0, 0)",
            "INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (500, 10, 'FAMÍLIAS ATENDIDAS', 'FAMÍLIA', 'IN', 3, 1000, 1000, 0, 0, 0, 0)",
            "INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (502, 10, 'META EXCLUÍDA', 'UN', 'NV', 1, 1, 1, 1, 1, 1, 1)",
            "INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (503, 10, 'ÁREA URBANIZADA', 'M2', 'NV', 1, 3, 6, 0, 0, 0, 0)",
            "INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (503, 10, 'ÁREA URBANIZADA', 'KM', 'NV', 1, 1, 2, 0, 0, 0, 0)",
            "INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (510, 11, 'SERVIDORES CAPACITADOS', 'PESSOA', 'NV', 1, 0, 100, 25, 25, 25, 25)",
            "INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICEF, ANO2) VALUES (500, 2, 'AL', 4, 10)",
            "INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (500, 3, 'AL', 0, 0, 999, 0, 0, 0)",
            "INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, ANO4) VALUES (501, 2, 'AL', 2.5)",
            "INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO) VALUES (502, 2, 'EX')",
            "INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO) VALUES (503, 3, 'EX')",
            "INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (503, 2, 'AL', 0, 0, 1, 0, 0, 0)",
        });
        // Long texts, to show the cut at 250 characters (not bytes).
        t.executar("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0002', ?, ?)",
                   {"EDUCAÇÃO BÁSICA", "Ampliar " + repete("é", 300)});
        // Programme 10 goes in with a 260-character justification, passed as a parameter. Its
        // objective is "Ampliar " plus 300 letters, 308 characters in all.
        t.executar("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA, JUSTIF) "
                   "VALUES (10, '0002', 'NV', 1, 'S', 'S', 'N', ?)",
                   {repete("ç", 260)});
        // A 120-character action name; the action list cuts it to 100 characters.
        t.executar("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('5001', ?)", {repete("Ã", 120)});
    }

    // Takes CODPROG from each programme in list order, so one comparison checks both which
    // programmes came and their order.
    std::vector<std::int64_t> codigos(const std::vector<ProgramaPpa>& lista) {
        std::vector<std::int64_t> r;
        for (const auto& p : lista) r.push_back(p.CODPROG);
        return r;
    }
};

TEST_F(ListasPpaTeste, ProgramasVigentesNaData) {
    ListasPpa l(t);
    // Chooses the PPA flag column and keeps what is in force on 30/06/2012.
    l.CARREGA_PROGRAMAS_PPA("PPA", junho2012);
    // Unchanged programmes first, then those of a law in force, each half by programme code;
    // 12 is excluded, 13's exclusion and 15's law are not yet in force.
    ASSERT_EQ(codigos(l.CdsPrograma()), (std::vector<std::int64_t>{11, 10, 13, 14}));

    const ProgramaPpa& p10 = l.CdsPrograma()[1];
    EXPECT_EQ(p10.PROGRAMA, "0002");
    EXPECT_EQ(p10.NOMEPROGRAMA, "EDUCAÇÃO BÁSICA");
    // 308 characters cut to 250 leave "Ampliar " (8) plus 242 letters.
    EXPECT_EQ(p10.OBJETIVO, "Ampliar " + repete("é", 242));
    EXPECT_EQ(p10.JUSTIFICATIVA, repete("ç", 250));
    // PODER '02', ORGAO '01' and UNIDADE '01' of action 100, the lowest action code of programme
    // 10; EMPRESA 1 comes from the same action.
    EXPECT_EQ(p10.LOCAL, "020101");  // the first action, 100
    EXPECT_EQ(p10.EMPRESA, 1);
    // NV 1000 + 10.50 + 7 (104 excluded); IN 5 (103's law not in force);
    // amendments 50 - 20 of 100 and 3 of 103.
    EXPECT_DOUBLE_EQ(p10.TOTALPROG, 1055.50);

    const ProgramaPpa& p11 = l.CdsPrograma()[0];
    EXPECT_EQ(p11.OBJETIVO, "Manter a máquina pública");
    // A null JUSTIF becomes an empty string.
    EXPECT_EQ(p11.JUSTIFICATIVA, "");
    EXPECT_DOUBLE_EQ(p11.TOTALPROG, 2.00);  // its action has no amounts: only the amendment

    const ProgramaPpa& p13 = l.CdsPrograma()[2];
    EXPECT_DOUBLE_EQ(p13.TOTALPROG, 0.0);  // no actions
    // With no action, EMPRESA stays empty and LOCAL is an empty string.
    EXPECT_FALSE(p13.EMPRESA.has_value());
    EXPECT_EQ(p13.LOCAL, "");

    const ProgramaPpa& p14 = l.CdsPrograma()[3];
    EXPECT_EQ(p14.PROGRAMA, "0000");
    EXPECT_EQ(p14.LOCAL, "020300");  // "02" "03" "0004", cut to six characters
    EXPECT_EQ(p14.EMPRESA, 5);
    // Action 140 brings 100 in each of the four years.
    EXPECT_DOUBLE_EQ(p14.TOTALPROG, 400.0);
}

TEST_F(ListasPpaTeste, ProgramasQuandoALeiSeguinteEntraEmVigor) {
    ListasPpa l(t);
    l.CARREGA_PROGRAMAS_PPA("PPA", janeiro2013);
    // 13 now excluded, 15 now in.
    ASSERT_EQ(codigos(l.CdsPrograma()), (std::vector<std::int64_t>{11, 10, 14, 15}));
    // NV 1000 + 10.50 (104 and 105 excluded); IN 5 + 1000; amendments 30 + 999 of 100
    // and 3 of 103 (105's exclusion carries no amount).
    EXPECT_DOUBLE_EQ(l.CdsPrograma()[1].TOTALPROG, 3047.50);
    // Programme 15 is now in; its action 150 gives 10 in each of the four years.
    EXPECT_DOUBLE_EQ(l.CdsPrograma()[3].TOTALPROG, 40.0);
}

TEST_F(ListasPpaTeste, ColunaDoModulo) {
    ListasPpa l(t);
    // The module name picks the flag column. In the LDO column, 12 is marked but excluded by law
    // 2, and 11, 13 and 14 are unmarked.
    l.CARREGA_PROGRAMAS_PPA("LDO", junho2012);
    EXPECT_EQ(codigos(l.CdsPrograma()), (std::vector<std::int64_t>{10, 16}));  // 12 excluded
    // From action 160, the lowest action code of programme 16: PODER '01', ORGAO '02', UNIDADE
    // '03'.
    EXPECT_EQ(l.CdsPrograma()[1].LOCAL, "010203");
    l.CARREGA_PROGRAMAS_PPA("LOA", junho2012);
    // Only 14 is marked for the LOA.
    EXPECT_EQ(codigos(l.CdsPrograma()), (std::vector<std::int64_t>{14}));

    // Any module name other than the exact uppercase column names throws, lowercase and empty
    // included. The list is also left empty, though the LOA load just before filled it.
    for (const char* recusado : {"CODPROG", "PPA = 'S' OR 1=1 --", "ppa", ""}) {
        EXPECT_THROW(l.CARREGA_PROGRAMAS_PPA(recusado, junho2012), std::invalid_argument) << recusado;
        EXPECT_TRUE(l.CdsPrograma().empty()) << recusado;
    }
}

// One expected indicator row, in the order confere reads it.
struct MetaEsperada {
    std::int64_t codmeta;
    const char* indicador;
    const char* unidade;
    double indicer, indicef, ano1, ano2, ano3, ano4;
};

// The size is checked first: ASSERT_EQ leaves this helper when it fails, so the loop never indexes
// past either list. SCOPED_TRACE tags each failure with its row.
void confere(const std::vector<MetaPpa>& lista, const std::string& codprog, const std::vector<MetaEsperada>& esperadas) {
    ASSERT_EQ(lista.size(), esperadas.size());
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const MetaPpa& m = lista[i];
        const MetaEsperada& e = esperadas[i];
        SCOPED_TRACE("linha " + std::to_string(i));
        EXPECT_EQ(m.CODPROG, codprog);
        EXPECT_EQ(m.CODMETA, e.codmeta);
        EXPECT_EQ(m.INDICADOR, e.indicador);
        EXPECT_EQ(m.UNIDADEMEDIDA, e.unidade);
        EXPECT_DOUBLE_EQ(m.INDICER, e.indicer);
        EXPECT_DOUBLE_EQ(m.INDICEF, e.indicef);
        EXPECT_DOUBLE_EQ(m.ANO1, e.ano1);
        EXPECT_DOUBLE_EQ(m.ANO2, e.ano2);
        EXPECT_DOUBLE_EQ(m.ANO3, e.ano3);
        EXPECT_DOUBLE_EQ(m.ANO4, e.ano4);
    }
}

TEST_F(ListasPpaTeste, IndicadoresComAlteracoesSomadas) {
    ListasPpa l(t);
    // Only indicators of programme 10 are loaded, with laws 1 and 2 in force.
    l.CARREGA_INDICADORES_PPA("10", junho2012);
    // 500: base 10/20/1/2/3/4 plus the law-2 row 1/1/0.5, plus amendments INDICEF 4 and ANO2 10.
    // 501: null sums count 0; amendment ANO4 2.5. 502 excluded. 503: one row per unit, each
    // with the indicator's amendment (ANO1 1).
    confere(l.CdsMetasPPA(), "10",
            {{500, "FAMÍLIAS ATENDIDAS", "FAMÍL", 11, 25, 1.5, 12, 3, 4},
             {501, "ESCOLAS REFORMADAS", "UN", 0, 5, 0, 0, 0, 3.5},
             {503, "ÁREA URBANIZADA", "KM", 1, 2, 1, 0, 0, 0},
             {503, "ÁREA URBANIZADA", "M2", 3, 6, 1, 0, 0, 0}});

    // Another programme at the same date, then the first one again.
    l.CARREGA_INDICADORES_PPA("11", junho2012);
    // "PESSOA" is cut to five characters, "PESSO".
    confere(l.CdsMetasPPA(), "11", {{510, "SERVIDORES CAPACITADOS", "PESSO", 0, 100, 25, 25, 25, 25}});
    // "0010" selects programme 10 as a number, while CODPROG in the result keeps the text as
    // passed.
    l.CARREGA_INDICADORES_PPA("0010", junho2012);
    ASSERT_EQ(l.CdsMetasPPA().size(), 4u);
    EXPECT_EQ(l.CdsMetasPPA()[0].CODPROG, "0010");
    EXPECT_DOUBLE_EQ(l.CdsMetasPPA()[0].INDICEF, 25);

    // A later date: law 3 now counts (its row of 500 and its amendment) and excludes 503.
    l.CARREGA_INDICADORES_PPA("10", janeiro2013);
    // Law 3 adds its row of 500 (1000 to INDICER and INDICEF) and its amendment (999 to ANO1):
    // 1011, 1025 and 1000.5. Its exclusion of 503 wins over the law-2 amendment of 503.
    confere(l.CdsMetasPPA(), "10",
            {{500, "FAMÍLIAS ATENDIDAS", "FAMÍL", 1011, 1025, 1000.5, 12, 3, 4},
             {501, "ESCOLAS REFORMADAS", "UN", 0, 5, 0, 0, 0, 3.5}});
}

TEST_F(ListasPpaTeste, ProgramaQueNaoENumeroNaoSelecionaNada) {
    ListasPpa l(t);
    for (const char* programa : {"abc", "", "1O", "10.5", "+-10", "99", "99999999999999999999"}) {
        // Each round first fills the list, so the empty result shows that a bad value clears it
        // and does not leave the old rows.
        l.CARREGA_INDICADORES_PPA("10", junho2012);
        ASSERT_FALSE(l.CdsMetasPPA().empty());
        // None of these values throws. "99" is a number with no programme, and the 20-digit value
        // exceeds the range of a 64-bit integer.
        EXPECT_NO_THROW(l.CARREGA_INDICADORES_PPA(programa, junho2012)) << programa;
        EXPECT_TRUE(l.CdsMetasPPA().empty()) << programa;
    }
    // Spaces around the number are accepted.
    l.CARREGA_INDICADORES_PPA(" 10 ", junho2012);
    EXPECT_EQ(l.CdsMetasPPA().size(), 4u);
}

TEST(TipoAcaoPpa, PeloCodigoDoProjetoAtividade) {
    struct Caso {
        const char* projativ;
        const char* tipo;
    } casos[] = {
        {"0012", "3"}, {"0912", "4"}, {"9001", "4"}, {"5001", ""}, {"1001", "1"}, {"2001", "2"},
        {"0", "3"},    {"09", "4"},   {"", ""},      {"3001", ""},
    };
    // These cases show the rule. A leading 1 gives "1", a leading 2 gives "2", a leading 9 gives
    // "4", a leading 0 gives "3", or "4" when followed by 9. Other leading digits and the empty
    // code give an empty string.
    for (const Caso& c : casos) EXPECT_EQ(tipoAcaoDoProjativ(c.projativ), c.tipo) << c.projativ;
}

struct AcaoEsperada {
    std::int64_t codacao;
    const char* projativ;
    const char* tipo;
};

// Checks code, project or activity and type, row by row, after the sizes match.
void confere(const std::vector<AcaoPpa>& lista, const std::vector<AcaoEsperada>& esperadas) {
    ASSERT_EQ(lista.size(), esperadas.size());
    for (std::size_t i = 0; i < lista.size(); ++i) {
        EXPECT_EQ(lista[i].CODACAO, esperadas[i].codacao) << i;
        EXPECT_EQ(lista[i].PROJATIV, esperadas[i].projativ) << i;
        EXPECT_EQ(lista[i].TIPOACAO, esperadas[i].tipo) << i;
    }
}

TEST_F(ListasPpaTeste, AcoesDaLdoNoInicioDoExercicio) {
    ListasPpa l(t);
    // Takes no date: the year comes from the single CADCLI.MEXER, here 2012. Actions come ordered
    // by project or activity code, and only programmes marked for the LDO count, so 110, 140 and
    // 150 drop out.
    l.CARREGA_ACOES_PPA();
    // On 01/01/2012 law 2 is in force (from that very day), law 3 is not: 102 in, 103 out,
    // 104 excluded, 105 kept. 2001: only the first action, 100. Programme 11 is not in the LDO.
    confere(l.CdsAcao(), {{105, "0012", "3"},
                          {160, "0912", "4"},
                          {102, "1001", "1"},
                          {100, "2001", "2"},
                          {162, "5001", ""},
                          {161, "9001", "4"}});
    const AcaoPpa& a2001 = l.CdsAcao()[3];
    EXPECT_EQ(a2001.NOME, "MANUTENÇÃO DA SECRETARIA DE EDUCAÇÃO");
    EXPECT_EQ(a2001.INDICADOR, "SECRETARIA MANTIDA");
    // "UNIDADE" is cut to five characters; a null OPERACAO becomes empty.
    EXPECT_EQ(a2001.UNIDADEMEDIDA, "UNIDA");
    EXPECT_EQ(a2001.OPERACAO, "");
    // 162's 120-character name is cut to 100.
    EXPECT_EQ(l.CdsAcao()[4].NOME, repete("Ã", 100));

    // The exercise year decides the date: in 2013 law 3 brings 103 in and excludes 105.
    t.executar("UPDATE CADCLI SET MEXER = '2013'");
    l.CARREGA_ACOES_PPA();
    confere(l.CdsAcao(), {{160, "0912", "4"},
                          {102, "1001", "1"},
                          {103, "1002", "1"},
                          {100, "2001", "2"},
                          {162, "5001", ""},
                          {161, "9001", "4"}});
}

TEST_F(ListasPpaTeste, AcoesSemExercicioValido) {
    ListasPpa l(t);
    // A year that is not four digits, or "0000", gives an empty list rather than an error.
    for (const char* mexer : {"ABCD", "12", "0000"}) {
        t.executar("UPDATE CADCLI SET MEXER = ?", {mexer});
        l.CARREGA_ACOES_PPA();
        EXPECT_TRUE(l.CdsAcao().empty()) << mexer;
    }
    t.executar("DELETE FROM CADCLI");
    // With no CADCLI row the list is also empty.
    l.CARREGA_ACOES_PPA();
    EXPECT_TRUE(l.CdsAcao().empty());

    // Two exercises: which year is meant cannot be told.
    t.executar("INSERT INTO CADCLI (MEXER) VALUES ('2012')");
    t.executar("INSERT INTO CADCLI (MEXER) VALUES ('2013')");
    // With two CADCLI rows the load throws ErroBanco instead of picking a year.
    EXPECT_THROW(l.CARREGA_ACOES_PPA(), siga::database::ErroBanco);
}

}  // namespace

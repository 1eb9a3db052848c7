// The general adjustments: the reference months of the exercise, "Executar" of each group
// (found, not found, no reference, no code, letters in the record number, an exercise
// outside the window) and the lookups the search buttons open.
#include <gtest/gtest.h>

#include <algorithm>

#include "banco_teste.h"
#include "utilities/acerto.h"

namespace siga::utilities {
namespace {

using database::Conexao;
using database::Transacao;
using database::Valor;
using Situacao = ResultadoAcerto::Situacao;

// Each test gets its own temporary folder and its own copy of the empty model database. pasta is
// declared before con, so the folder exists when the copy is made. Members are destroyed in
// reverse order, so the connection closes before the folder is removed.
class Acerto : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta{"siga-acerto"};
    Conexao con{teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB")};

    // CADCLI.MEXER gives the exercise year that exercicioDaBase returns. Only the TABPROGRAMA rows
    // get a DT_INSERIR value; every other table starts with null dates, so a changed row is easy
    // to spot. The PPATABPROGRAMAS row supplies the OBJETIVOS column that the program lookup
    // reads.
    void SetUp() override {
        sql("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2012', 'MUNICIPIO DE TESTE')");
        sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0001', 'GESTAO ADMINISTRATIVA', '2012-01-01')");
        sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0002', 'SAUDE PARA TODOS', '2012-01-01')");
        sql("INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0001', 'MANTER A ADMINISTRACAO')");
        sql("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'MANUTENCAO DA SECRETARIA', '2')");
        sql("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1001', 'CONSTRUCAO DE ESCOLA', '1')");
        sql("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('020101', 'GABINETE DO PREFEITO')");
        sql("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('020301', 'SECRETARIA DE EDUCACAO')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA) VALUES (15, 1, '3.3.90.30.00', 'N')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA) VALUES (16, 1, '3.1.90.11.00', 'N')");
    }
    // Each statement runs in its own committed transaction, so the rows are visible both to the
    // code under test and to the second attachment used by data.
    void sql(const std::string& s, const std::vector<Valor>& p = {}) {
        Transacao t(con);
        t.executar(s, p);
        t.commit();
    }
    // DT_INSERIR as dd/mm/aaaa ("" for null), read on an attachment of its own.
    std::string data(const std::string& tabela, const std::string& chave, const Valor& valor) {
        // A separate connection sees only committed data, which shows that executar committed its
        // update.
        Conexao outra(teste::parametros(pasta / "ORLA2012.FDB"));
        Transacao t(outra);
        database::Comando c(t, "SELECT DT_INSERIR FROM " + tabela + " WHERE " + chave + " = ?");
        c.abrir({valor});
        // The row must exist. A missing key fails here instead of silently reading nothing.
        EXPECT_TRUE(c.proxima());
        return c["DT_INSERIR"].texto();
    }
    // Describes one group for the table-driven tests. It gives the key column, a code to adjust,
    // that key as the column's type (text, or an integer for FICHA), and a second row of the same
    // table.
    struct Registro {
        GrupoAcerto grupo;
        const char* tabela;
        const char* chave;
        const char* existente;
        Valor valor;
        const char* outro;  // a record of the same table that must stay as it was
        Valor valorOutro;
    };
    // The entries are in group order Programa, Acao, Unidade, Ficha. The test at 420 indexes its
    // messages by the group's integer value and expects these to be 0 to 3.
    std::vector<Registro> registros() const {
        return {{GrupoAcerto::Programa, "TABPROGRAMA", "PROGRAMA", "0001", Valor("0001"), "0002", Valor("0002")},
                {GrupoAcerto::Acao, "TABPROJATIV", "PROJATIV", "2001", Valor("2001"), "1001", Valor("1001")},
                {GrupoAcerto::Unidade, "TABUNIDADE", "CODLO", "020101", Valor("020101"), "020301", Valor("020301")},
                {GrupoAcerto::Ficha, "DESDIS", "FICHA", "15", Valor(15), "16", Valor(16)}};
    }
};

// The window is 2007 to 2012 inclusive, and each reference is "MM.AAAA" with a zero-padded month.
// Years outside the window, and 0, give an empty list.
TEST(ReferenciasAcerto, DozeMesesSoNosExerciciosDe2007a2012) {
    const std::vector<std::string> r2012 = referenciasDoExercicio(2012);
    ASSERT_EQ(r2012.size(), 12u);
    EXPECT_EQ(r2012.front(), "01.2012");
    EXPECT_EQ(r2012[2], "03.2012");
    EXPECT_EQ(r2012.back(), "12.2012");
    EXPECT_EQ(referenciasDoExercicio(2007).front(), "01.2007");
    for (int fora : {2006, 2013, 0}) EXPECT_TRUE(referenciasDoExercicio(fora).empty()) << fora;
}

TEST_F(Acerto, OExercicioVemDoCadastroDoCliente) {
    Transacao t(con);
    EXPECT_EQ(exercicioDaBase(t), 2012);
}

// "03.2012" writes 01/03/2012 into the chosen row only. The other row keeps its SetUp value:
// 01/01/2012 for programs and null for every other table.
TEST_F(Acerto, ExecutarPoeOPrimeiroDiaDaReferenciaSoNoRegistroInformado) {
    const AcertoGeral acerto(2012);
    for (const Registro& r : registros()) {
        SCOPED_TRACE(r.tabela);
        const ResultadoAcerto res = acerto.executar(con, r.grupo, "03.2012", r.existente);
        EXPECT_EQ(res.situacao, Situacao::Efetuado) << res.detalhe;
        EXPECT_EQ(res.mensagem, "Operação Efetuada Com Sucesso!");
        EXPECT_FALSE(res.semTitulo);
        EXPECT_EQ(data(r.tabela, r.chave, r.valor), "01/03/2012");
        const std::string antes = r.grupo == GrupoAcerto::Programa ? "01/01/2012" : "";
        EXPECT_EQ(data(r.tabela, r.chave, r.valorOutro), antes);
    }
}

// In every case the code reaches the database, finds no row and returns NaoEncontrado. Each group
// has its own wording.
TEST_F(Acerto, RegistroInexistenteDizQueNaoFoiEncontradoENadaMuda) {
    const AcertoGeral acerto(2012);
    const struct {
        GrupoAcerto grupo;
        const char* codigo;
        const char* mensagem;
    } casos[] = {
        {GrupoAcerto::Programa, "0099", "Programa Não Encontrada, Verifique a Existencia dessa Conta"},
        {GrupoAcerto::Acao, "9999", "Ação Não Encontrada, Verifique a Existencia dessa Conta"},
        {GrupoAcerto::Unidade, "999999", "Unidade Não Encontrada, Verifique a Existencia dessa Unidade"},
        {GrupoAcerto::Ficha, "999", "Ficha Não Encontrada, Verifique a Existencia dessa Ficha"},
        // A code longer than the column, or one holding an apostrophe, is simply not found.
        {GrupoAcerto::Programa, "000001", "Programa Não Encontrada, Verifique a Existencia dessa Conta"},
        {GrupoAcerto::Acao, "1' OR '1'='1", "Ação Não Encontrada, Verifique a Existencia dessa Conta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const ResultadoAcerto r = acerto.executar(con, c.grupo, "03.2012", c.codigo);
        EXPECT_EQ(r.situacao, Situacao::NaoEncontrado) << r.detalhe;
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
    // Both action rows still have null dates, so neither the made-up codes nor the apostrophe code
    // updated anything.
    EXPECT_EQ(data("TABPROJATIV", "PROJATIV", Valor("2001")), "");
    EXPECT_EQ(data("TABPROJATIV", "PROJATIV", Valor("1001")), "");
}

// The reference is checked before the code: the first call passes an existing code with an empty
// reference and still gets SemReferencia. Both validation results set semTitulo.
TEST_F(Acerto, SemReferenciaOuSemCodigoParaAntesDeLerABase) {
    const AcertoGeral acerto(2012);
    const char* semCodigo[] = {"Digite um Programa Antes de Executar ...", "Digite uma Ação Antes de Executar ...",
                               "Digite uma Unidade Antes de Executar ...", "Digite uma Ficha Antes de Executar ..."};
    for (const Registro& r : registros()) {
        SCOPED_TRACE(r.tabela);
        ResultadoAcerto res = acerto.executar(con, r.grupo, "", r.existente);
        EXPECT_EQ(res.situacao, Situacao::SemReferencia);
        EXPECT_EQ(res.mensagem, "Selecione um Referência Antes de Executar ...");
        EXPECT_TRUE(res.semTitulo);
        // A reference of another exercise is not one of the list.
        EXPECT_EQ(acerto.executar(con, r.grupo, "03.2011", r.existente).situacao, Situacao::SemReferencia);
        res = acerto.executar(con, r.grupo, "03.2012", "");
        EXPECT_EQ(res.situacao, Situacao::SemCodigo);
        EXPECT_EQ(res.mensagem, semCodigo[static_cast<int>(r.grupo)]);
        EXPECT_TRUE(res.semTitulo);
    }
    // Program 0001 keeps its SetUp date, which shows that none of the refused calls wrote.
    EXPECT_EQ(data("TABPROGRAMA", "PROGRAMA", Valor("0001")), "01/01/2012");
}

TEST_F(Acerto, ExercicioForaDaJanelaNaoExecutaNada) {
    // 2013 is outside the window, so the list is empty and even a well-formed "03.2013" is not
    // accepted.
    const AcertoGeral acerto(2013);
    EXPECT_TRUE(acerto.referencias().empty());
    for (const Registro& r : registros()) {
        const ResultadoAcerto res = acerto.executar(con, r.grupo, "03.2013", r.existente);
        EXPECT_EQ(res.situacao, Situacao::SemReferencia) << r.tabela;
    }
    EXPECT_EQ(data("DESDIS", "FICHA", Valor(15)), "");
}

TEST_F(Acerto, FichaComLetrasERecusadaComMensagemClara) {
    const AcertoGeral acerto(2012);
    // "99999999999" is over 2147483647 and "-15" carries a sign; both are refused like letters.
    for (const char* ficha : {"15A", "abc", "1 5", "99999999999", "-15"}) {
        SCOPED_TRACE(ficha);
        const ResultadoAcerto r = acerto.executar(con, GrupoAcerto::Ficha, "05.2012", ficha);
        EXPECT_EQ(r.situacao, Situacao::CodigoInvalido);
        EXPECT_EQ(r.mensagem, "A Ficha deve ter só dígitos (no máximo 2147483647). Verifique o número digitado.");
    }
    EXPECT_EQ(data("DESDIS", "FICHA", Valor(15)), "");
    // Blanks around the number are not letters.
    EXPECT_EQ(acerto.executar(con, GrupoAcerto::Ficha, "05.2012", " 15 ").situacao, Situacao::Efetuado);
    // " 15 " is trimmed and matches record 15, which gets the first day of the May reference.
    EXPECT_EQ(data("DESDIS", "FICHA", Valor(15)), "01/05/2012");
}

TEST_F(Acerto, ErroDaBaseViraAMensagemDeOperacaoCancelada) {
    // Dropping the column makes the update fail inside executar. The failure comes back as
    // Situacao::Erro with a fixed message, and the engine's text goes in detalhe.
    sql("ALTER TABLE TABPROJATIV DROP DT_INSERIR");
    const ResultadoAcerto r = AcertoGeral(2012).executar(con, GrupoAcerto::Acao, "03.2012", "2001");
    EXPECT_EQ(r.situacao, Situacao::Erro);
    EXPECT_EQ(r.mensagem, "Ocorreram Alguns Erros, Operação Cancelada");
    EXPECT_FALSE(r.detalhe.empty());
}

TEST_F(Acerto, ConsultasDosGruposComEsemPesquisa) {
    Transacao t(con);
    // Empty search: the base statement as it is.
    ResultadoConsulta r = executarConsulta(t, consultaDoGrupo(GrupoAcerto::Programa));
    ASSERT_EQ(r.linhas.size(), 2u);
    ASSERT_GE(r.indice("PROGRAMA"), 0);
    ASSERT_GE(r.indice("OBJETIVOS"), 0);
    EXPECT_GE(r.indice("DT_INSERIR"), 0);

    const struct {
        GrupoAcerto grupo;
        const char* pesquisa;
        std::vector<std::string> codigos;
    } casos[] = {
        {GrupoAcerto::Programa, "02", {"0002"}},
        {GrupoAcerto::Acao, "200", {"2001"}},
        {GrupoAcerto::Acao, "", {"1001", "2001"}},
        {GrupoAcerto::Unidade, "0203", {"020301"}},
        // The record search looks at the economic category, typed in any case.
        {GrupoAcerto::Ficha, "3.3.90", {"15"}},
        {GrupoAcerto::Ficha, "15", {}},
        // Typed text never changes the statement.
        {GrupoAcerto::Acao, "' OR 1=1 --", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pesquisa);
        r = executarConsulta(t, consultaDoGrupo(c.grupo), c.pesquisa);
        // colunaCodigoDoGrupo names the code column of each group. The codes are sorted because
        // the row order is not part of what is checked.
        const int col = r.indice(colunaCodigoDoGrupo(c.grupo));
        ASSERT_GE(col, 0);
        std::vector<std::string> codigos;
        for (const auto& l : r.linhas) codigos.push_back(l[static_cast<std::size_t>(col)]);
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, c.codigos);
    }
}

TEST_F(Acerto, APesquisaDoGrupoFiltraPeloCodigoOuPelaDescricaoSemCaixaNemAcentos) {
    const struct {
        GrupoAcerto grupo;
        const char* pesquisa;
        std::vector<std::string> codigos;
    } casos[] = {
        {GrupoAcerto::Programa, "", {"0001", "0002"}},
        {GrupoAcerto::Programa, "gestao", {"0001"}},
        {GrupoAcerto::Programa, "SAÚDE", {"0002"}},
        {GrupoAcerto::Programa, "000", {"0001", "0002"}},
        {GrupoAcerto::Acao, "construção", {"1001"}},
        {GrupoAcerto::Acao, "20", {"2001"}},
        {GrupoAcerto::Unidade, "educação", {"020301"}},
        {GrupoAcerto::Unidade, "0203", {"020301"}},
        {GrupoAcerto::Unidade, "03", {}},  // the middle of a code is not its beginning
        {GrupoAcerto::Ficha, "3.3.90", {"15"}},
        {GrupoAcerto::Ficha, "16", {"16"}},
        {GrupoAcerto::Acao, "' OR 1=1 --", {}},
    };
    Transacao t(con);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pesquisa);
        const DefinicaoConsulta d = consultaDoGrupo(c.grupo);
        const ResultadoConsulta r = executarConsulta(t, d);
        const int col = r.indice(colunaCodigoDoGrupo(c.grupo));
        ASSERT_GE(col, 0);
        std::vector<std::string> codigos;
        for (std::size_t l : filtrarConsulta(r, d, c.pesquisa)) codigos.push_back(r.linhas[l][static_cast<std::size_t>(col)]);
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, c.codigos);
    }
}

// comandoConsulta appends the clause text as given (hence the two spaces) and adds one parameter:
// the typed text in upper case, accented letters included, wrapped in %. "ação'x" becomes
// "%AÇÃO'X%" and never appears in the statement. An empty text returns the base statement and adds
// no parameter.
TEST(ComandoConsulta, OTextoDigitadoSoEntraComoParametroEmMaiusculas) {
    const DefinicaoConsulta d{"SELECT X FROM T ", " where UPPER(X) LIKE "};
    std::vector<Valor> p;
    EXPECT_EQ(comandoConsulta(d, "", p), "SELECT X FROM T ");
    EXPECT_TRUE(p.empty());
    const std::string sql = comandoConsulta(d, "ação'x", p);
    EXPECT_EQ(sql.find("ação"), std::string::npos);
    EXPECT_EQ(sql.rfind("SELECT X FROM T  where UPPER(X) LIKE ", 0), 0u);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0], Valor("%AÇÃO'X%"));
}

}  // namespace
}  // namespace siga::utilities
